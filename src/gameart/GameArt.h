#pragma once
// The game's pictures: every picture the game loads by path is drawn by code
// here, and RegisterGamePictures hands the sets to the engine's registry
// (platform/art/PictureSets.h) at start. Deterministic: the same path, index
// and size always give the same pixels.
//
// Sets (length, natural size):
//   "Deck" 52 (250x350): card faces in the deck's construction order, suits
//       kupa (hearts), maca (spades), sinek (clubs), karo (diamonds), each from
//       K, Q, J, 10, 9 ... 2 down to A; picture id-1 for card id.
//   "CardBack" 1 (250x350).
//   "Items/Rings" 24, "Items/Necklaces" 12, "Items/Bracelets" 12 (256x256).
//   "Items/Legendaries" 12 (256x256): legendary id - 1.
//   "Items/Charms" 9 (256x256): floor - 1.
//   "Items/EmptyItems" 4 (256x256): 0 ring, 1 charm, 2 necklace, 3 bracelet
//       (the character screen's slot order).
//   "Potions" 12 (256x256): consumable id - 1.
//   "Potions/Stage2" 1 (256x256): the Flask of Retaliation's second stage.
//   "Keys" 6 (256x256): key type (Trash, Short, Normal, Long, Boss, Endless).
//   "GameBg/1" 1 (1080x1920): the duel and dialog backdrop.
//   "UI/Floors" 9 (512x512): an emblem per floor, floor - 1.
//   "UI/Icons" kIconCount (256x256): see the Icon constants below.
//   "Enemies/<Kind>" 5 (600x800), index = element (0 Cold, 1 Fire,
//       2 Lightning, 3 Poison, 4 Physical), kinds: Imp, Satyr, Succubus, Orc,
//       Drake, Golem, Worm, Raider, Deceiver, Archdemon, Dragon, Lord.
//   "Enemies/Boss1" .. "Enemies/Boss9" 5 each (600x800): the floor bosses in
//       floor order (King Minos, Vhesoria, Cerberus, Condreos, Thrargreth,
//       Radella, Hreidar, Nhuk'vyr, Lucifer); index = element as above.
//   "Portraits/Virgil" 1, "Portraits/Lucifer" 1 (600x800).
#include <string>
#include <string_view>

namespace hellhand::gameart {

// "UI/Icons" indices.
enum Icon : int {
    kIconGold = 0,
    kIconSoul = 1,
    kIconShard = 2,
    kIconHeart = 3,
    kIconToxicity = 4,
    kIconSword = 5,
    kIconShield = 6,
    kIconLock = 7,
    kIconStar = 8,
    kIconSkull = 9,
    kIconClose = 10,
    kIconCheck = 11,
    kIconChart = 12,  // the records: a ledger of rising bars
    kIconCount = 13
};

// Registers every picture set above with the engine (once; later calls do
// nothing). The program does it before its first scene.
void RegisterGamePictures();

// The enemy and portrait templates ("Enemies/<Kind>", "Portraits/<Name>"),
// each a root with a "MonsterImg" showing picture 0 of its set.
void RegisterArtTemplates();
// The "Gallery" scene: every picture set, by topic.
void RegisterGallery();

// The picture set of an enemy by its catalogue name ("Flame Imp" ->
// "Enemies/Imp", "King Minos" -> "Enemies/Boss1", elites by their kind);
// empty for a name it does not know. The picture index is the element.
std::string EnemyPicturePath(std::string_view enemyName);

}  // namespace hellhand::gameart
