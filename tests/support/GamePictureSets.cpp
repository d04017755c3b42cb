#include "support/GamePictureSets.h"

#include "platform/art/PictureSets.h"

namespace hellhand::testing {

const std::vector<PictureSetCase>& GamePictureSets() {
    // Built on the first call, so an initializer that runs before main, as in StandInsAtStart.cpp,
    // finds it filled whatever order the source files' globals start in.
    static const std::vector<PictureSetCase> sets = {
        {"Deck", 52, 250, 350},
        {"CardBack", 1, 250, 350},
        {"Items/Rings", 24, 256, 256},
        {"Items/Necklaces", 12, 256, 256},
        {"Items/Bracelets", 12, 256, 256},
        {"Items/Legendaries", 12, 256, 256},
        {"Items/Charms", 9, 256, 256},
        {"Items/EmptyItems", 4, 256, 256},
        {"Potions", 12, 256, 256},
        {"Potions/Stage2", 1, 256, 256},
        {"Keys", 6, 256, 256},
        {"GameBg/1", 1, 1080, 1920},
        {"UI/Floors", 9, 512, 512},
        {"UI/Icons", 13, 256, 256},
        {"Enemies/Imp", 5, 600, 800},
        {"Enemies/Satyr", 5, 600, 800},
        {"Enemies/Succubus", 5, 600, 800},
        {"Enemies/Orc", 5, 600, 800},
        {"Enemies/Drake", 5, 600, 800},
        {"Enemies/Golem", 5, 600, 800},
        {"Enemies/Worm", 5, 600, 800},
        {"Enemies/Raider", 5, 600, 800},
        {"Enemies/Deceiver", 5, 600, 800},
        {"Enemies/Archdemon", 5, 600, 800},
        {"Enemies/Dragon", 5, 600, 800},
        {"Enemies/Lord", 5, 600, 800},
        {"Enemies/Boss1", 5, 600, 800},
        {"Enemies/Boss2", 5, 600, 800},
        {"Enemies/Boss3", 5, 600, 800},
        {"Enemies/Boss4", 5, 600, 800},
        {"Enemies/Boss5", 5, 600, 800},
        {"Enemies/Boss6", 5, 600, 800},
        {"Enemies/Boss7", 5, 600, 800},
        {"Enemies/Boss8", 5, 600, 800},
        {"Enemies/Boss9", 5, 600, 800},
        {"Portraits/Virgil", 1, 600, 800},
        {"Portraits/Lucifer", 1, 600, 800},
    };
    return sets;
}

void RegisterPictureStandIns() {
    // The empty last field leaves nothing to draw; the Deck row still registers length 52 and size
    // 250 by 350.
    for (const PictureSetCase& s : GamePictureSets())
        platform::art::RegisterPictureSet({s.path, s.length, s.natW, s.natH, {}});
}

}  // namespace hellhand::testing
