#pragma once
// The nine floors of the campaign.
#include "world/Floor.h"

namespace hellhand {

class FloorData {
  public:
    static constexpr int kFloorCount = 9;
    static constexpr int kLevelsPerFloor = 9;

    // A new floor 1 to 9 with new enemy records; any other number gives a
    // floor with every field empty or zero and no enemies.
    static Floor GetFloor(int floorId);

    static constexpr bool IsFloorId(int floorId) { return floorId >= 1 && floorId <= kFloorCount; }
    static constexpr bool IsLevelId(int levelId) {
        return levelId >= 1 && levelId <= kLevelsPerFloor;
    }
};

}  // namespace hellhand
