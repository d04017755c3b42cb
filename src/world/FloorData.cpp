/*
 * Describes the campaign as constant rows of text, fee and nine level entries, and expands one row
 * into a Floor on request. The rows hold only a type and a number for each enemy; GetFloor
 * resolves these through EnemyData::GetEnemy, so an enemy's figures live in one place and a
 * renumbering there changes the fights here. Each call gives new enemy records, and a number
 * outside 1 to 9 stops before the rows are touched.
 */
#include "world/FloorData.h"

#include <array>

#include "world/EnemyData.h"

namespace hellhand {
namespace {

// A reference into the enemy tables, not an enemy. The number counts from 1 within its type, so
// S(1) and M(1) are different enemies.
struct Level {
    EnemyType type;
    int id;
};

// Short makers that keep a floor's nine entries on one line. Nothing here checks the number, so a
// wrong one shows up only as a null enemy in GetFloor.
constexpr Level S(int id) {
    return {EnemyType::Standart, id};
}
constexpr Level M(int id) {
    return {EnemyType::MiniBoss, id};
}
constexpr Level B(int id) {
    return {EnemyType::Boss, id};
}

struct Row {
    const char* name;
    int entryFeeGold;
    // Position in the array is the level minus one. Too few entries would still compile and fill
    // up with zeroed levels, whose number 0 no table accepts.
    std::array<Level, FloorData::kLevelsPerFloor> levels;  // elites at 3 and 6, the boss at 9
    const char* description;
};

// Floor n is row n - 1, and its last entry is boss n. Floor 9 has elites 18 and 19 and boss 9, the
// three story-only entries, so it depends on GetFloor asking for them.
constexpr Row kFloors[FloorData::kFloorCount] = {
    {"Limbo",
     500,
     {S(1), S(7), M(1), S(8), S(9), M(2), S(6), S(7), B(1)},
     "Limbo is the waiting hall of hell, the first and gentlest circle. Here linger the souls "
     "whose sins were "
     "small and whose faith was absent: the unbaptised, the virtuous heathen, the mild who never "
     "knelt. No "
     "fire touches them; they are only forgotten. At the heart of the gloom rises a castle with "
     "seven gates, "
     "one for each of the seven virtues, and behind its walls the great minds of the old world "
     "speak softly, "
     "forever, of a heaven none of them will see."},
    {"Lust",
     750,
     {S(9), S(13), M(3), S(15), S(16), M(4), S(17), S(16), B(2)},
     "Luxuria, the second circle, howls without pause. The lustful, who let desire rule their "
     "reason, are "
     "caught in a storm that never breaks and are hurled back and forth across the dark like "
     "leaves torn from "
     "a tree. Lovers reach for one another as they pass and are wrenched apart again, for the wind "
     "that "
     "drives them is the same hunger that drove them in life."},
    {"Gluttony",
     1000,
     {S(5), S(20), M(5), S(18), S(14), M(6), S(19), S(18), B(3)},
     "In Gula a cold and filthy rain falls forever, hail and black water and sleet, rotting the "
     "ground into a "
     "stinking slush. In it lie the gluttons, face down, who made a god of their bellies and now "
     "feed on "
     "mud. Over them stands Cerberus, the hound of three throats, who flays them with his claws "
     "and bays "
     "until they long to be deaf."},
    {"Greed",
     1250,
     {S(21), S(11), M(7), S(22), S(23), M(8), S(25), S(27), B(4)},
     "Avaritia is a floor of labour without end. The hoarders and the spenders, split into two "
     "hosts, push "
     "great weights around the circle with their chests. They meet, crash together and cry out at "
     "one "
     "another, why do you hoard, why do you squander, then turn and begin the round again. Their "
     "faces have "
     "worn smooth: in death, as in life, no one can tell one of them from another."},
    {"Anger",
     1500,
     {S(31), S(2), M(10), S(28), S(3), M(11), S(30), S(29), B(5)},
     "The Styx is a marsh of foul black water, and in Ira it holds the wrathful. They fight on its "
     "surface, "
     "naked and smeared with mud, tearing at each other with hands and teeth, while beneath them "
     "the sullen "
     "lie drowned in the mire, bubbling words they can no longer speak. The only way across is the "
     "skiff of "
     "Phlegyas, the boatman, who carries the living with a bitter grudge."},
    {"Heresy",
     1750,
     {S(1), S(34), M(12), S(33), S(32), M(13), S(34), S(32), B(6)},
     "Beyond the iron walls of the city of Dis lies Haeresis, a plain of open tombs. Flames creep "
     "between "
     "them and heat the stone until it glows. In each grave burns a heretic who swore the soul "
     "dies with the "
     "body, and beside them the thieves of life, who drank what was never theirs. The lids lie "
     "waiting by "
     "the graves; on the last day they will close, and never open again."},
    {"Violence",
     2000,
     {S(10), S(36), M(14), S(36), S(37), M(15), S(35), S(37), B(7)},
     "Violentia descends in three rings. In the first, those who were violent against others stand "
     "in a "
     "river of boiling blood, sunk as deep as their crimes, and centaurs shoot whoever rises. In "
     "the second, "
     "the suicides have become twisted trees, and harpies feed on their leaves; only through their "
     "wounds can "
     "they speak. In the third, on burning sand beneath a slow rain of fire, lie the violent "
     "against God, "
     "against nature and against art."},
    {"Fraud",
     2250,
     {S(38), S(39), M(16), S(40), S(39), M(17), S(40), S(38), B(8)},
     "No road leads down to Fraudatio. The traveller descends on the back of Geryon, a beast with "
     "an honest "
     "man's face and a scorpion's tail. Below lie ten stony ditches, ringed one within another, "
     "and in each "
     "the fraudulent suffer as they deceived: seducers driven by whips, flatterers sunk in filth, "
     "false "
     "prophets walking with their heads wrung backwards, thieves bitten by serpents until they "
     "become "
     "serpents themselves."},
    {"Treachery",
     3000,
     {S(43), S(41), M(18), S(42), S(41), M(19), S(41), S(41), B(9)},
     "At the bottom of everything lies Perfidiae, a lake frozen hard as glass by the beating of "
     "enormous "
     "wings. The traitors are locked in its ice in four rounds, betrayers of kin, of homeland, of "
     "guests and "
     "of masters, each sunk deeper than the last. At the deepest point, the dead centre of the "
     "world, stands "
     "Lucifer himself, weeping from six eyes and gnawing on the worst of traitors for all "
     "eternity."},
};

}  // namespace

Floor FloorData::GetFloor(int floorId) {
    Floor f;
    // Returns the default floor, with an empty name and no enemies, and keeps floorId - 1 from
    // indexing outside the rows. The records view relies on this when it asks for the name of the
    // best floor, having checked only that the number is above 0.
    if (!IsFloorId(floorId)) return f;
    const Row& r = kFloors[floorId - 1];
    f.name = r.name;
    f.description = r.description;
    f.number = floorId;
    f.goldModifier = 1.5f;
    f.soulModifier = 1.5f;
    f.entryFeeGold = r.entryFeeGold;
    f.entryFeeSoul = 0;
    f.enemies.reserve(r.levels.size());
    // The true lets story-only entries through; without it levels 3, 6 and 9 of floor 9 would be
    // null. A null would still be pushed, which keeps level n at enemies[n - 1]. Floor 9 lists
    // S(41) four times and gets four separate records, so a change to one fight's enemy leaves the
    // others alone.
    for (const Level& l : r.levels) f.enemies.push_back(EnemyData::GetEnemy(l.id, l.type, true));
    return f;
}

}  // namespace hellhand
