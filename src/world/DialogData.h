#pragma once
// The story: every line of every dialog sequence of the campaign.
#include <optional>

#include "world/Dialog.h"

namespace hellhand {

class DialogData {
  public:
    enum class DialogType { Intro = 0, PreBoss = 1, Outro = 2 };

    // The request the duel hands to the dialog overlay.
    static inline int currentFloor = 0;
    static inline DialogType currentStage = DialogType::Intro;

    static constexpr const char* kBackground = "GameBg/1";
    static constexpr const char* kVirgilPortrait = "Portraits/Virgil";
    static constexpr const char* kLuciferPortrait = "Portraits/Lucifer";

    // A new record for line `dialogIndex` of the floor's sequence for that
    // stage; nothing past its end, for a negative index, or where the floor
    // has no such sequence. The player's name is read from the stored profile
    // on every call.
    static std::optional<Dialog> GetDialog(int floorId, DialogType dialogType, int dialogIndex = 0);

    // Number of lines of a sequence (0 where there is none).
    static int SequenceLength(int floorId, DialogType dialogType);
};

}  // namespace hellhand
