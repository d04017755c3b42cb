/*
 * Holds the campaign's story as constant tables of speaker and text and turns one requested line
 * into a complete Dialog. GetDialog and SequenceLength both go through Sequence, which maps a
 * floor and stage to a table, so the length reported and the lines delivered can't disagree. The
 * speaker tag of a line then decides name, portrait, style and brightness. Two pieces are looked
 * up while the record is built: the player's name from the stored profile and the enemy template
 * used for Lucifer before the last fight. The position of a line in its table is its dialog index.
 */
#include "world/DialogData.h"

#include <span>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "progress/UserSave.h"
#include "world/EnemyData.h"

namespace hellhand {
namespace {

// Speaker tags for the tables: narrator, Virgil, Lucifer and the player, as the switch in
// GetDialog resolves them. A new tag needs a case there, or its lines come out with the narrator
// defaults of Dialog.
enum class Who { N, V, L, Y };

// One table entry. The text points at a string literal, which lives as long as the program.
// Neighbouring literals are joined with nothing between them, so each piece has to carry its own
// space at the break.
struct Line {
    Who who;
    const char* text;
};

// ---- Floor 1, Limbo

constexpr Line kIntro1[] = {
    {Who::N,
     "He wakes on cold flagstones in the halls of a black castle. Anguished souls drift past him, "
     "murmuring, and in his chest there is a hollow, as if something had been carved out of him "
     "while he slept."},
    {Who::N,
     "A horned demon bars the corridor, grinning with too many teeth. His hand finds a deck of "
     "cards he does "
     "not remember owning, and he knows, as surely as he knows his own breath, that he can beat it "
     "at a game "
     "of chance."},
    {Who::N,
     "The demon falls. The emptiness in his chest eases, a little. Behind him, something waits: a "
     "presence "
     "without a name, familiar the way an old song is familiar."},
    {Who::V,
     "Peace, wanderer. I am Virgil. One far above this place has sent me to guide you through "
     "hell, and, if "
     "you will follow, out of it."},
    {Who::Y, "Why am I in hell? And who... who am I?"},
    {Who::V,
     "That I cannot tell you. Of the road that brought you here I know nothing; I was told only "
     "where it must lead."},
    {Who::Y, "Then tell me who sent you. Who is this divine being?"},
    {Who::V,
     "I do not question my master. Down here that is a wisdom worth keeping, and I would have you "
     "keep it too."},
    {Who::V,
     "Hear me. Your soul has been torn apart, and every guardian of every floor holds a fragment "
     "of it. "
     "Gather them, make yourself whole, and hell will have no claim to keep you."},
    {Who::N,
     "So they follow the road of Limbo deeper. As they walk, Virgil speaks of those who linger "
     "here: souls "
     "who sinned but little, waiting forever in a hall without hope."},
};
constexpr Line kPreBoss1[] = {
    {Who::V,
     "This is the last door of Limbo. Beyond it sits Minos, once a king, who now judges the damned "
     "and winds "
     "his tail to count out their sentence. Face him, and take back what he holds of you."},
};
// The first of the returning memories, a childhood in poverty. The floor 2 outro builds on it when
// the family sells him, so the two have to stay in this order.
constexpr Line kOutro1[] = {
    {Who::N,
     "As Minos crumbles, a memory floods in: a childhood of hunger, a hovel with one window, a "
     "mother counting "
     "copper by a guttering candle. He wakes to the smell of sulphur."},
    {Who::V, "Are you well? You were far from here."},
    {Who::Y,
     "I saw my past. A piece of my soul came back to me, and it carried its memories with it."},
    {Who::N, "They leave the waiting hall behind and go down to the second floor."},
};

// ---- Floor 2, Lust

constexpr Line kPreBoss2[] = {
    {Who::V,
     "Beware. Vhesoria, queen of lust, rules the winds of this floor. Her voice is honey and her "
     "charms are "
     "chains; do not let her into your mind."},
};
// Being sold here explains the chains and the master in the floor 3 outro.
constexpr Line kOutro2[] = {
    {Who::N, "The winds fall still, and his mind wanders once more into the years he had lost."},
    {Who::N,
     "He remembers the day his family sold him to a merchant for a purse of silver. From that day "
     "he held to "
     "the one lesson the world had troubled to teach him: wealth is everything."},
    {Who::V, "More of you has returned. Come. The next floor is waiting."},
    {Who::N, "Remembering his greed, and the anger it bred in him, he follows Virgil down."},
};

// ---- Floor 3, Gluttony

constexpr Line kPreBoss3[] = {
    {Who::V,
     "Three heads, and one hunger. Cerberus is the overlord of gluttony, and he has never once "
     "been full. "
     "Do not be devoured."},
};
// The ending rests on the killing told here: in the floor 9 outro Virgil turns out to be the son
// of this master, which gives his silence in the last line its meaning. A change to the deed has
// to be carried through to there.
constexpr Line kOutro3[] = {
    {Who::N,
     "He remembers the night he escaped his chains: the knife, his master's throat, the door left "
     "open "
     "behind him. He fled the city, and no one ever came after him."},
    {Who::N, "He was free. But the blood on his hands never washed away."},
    {Who::Y, "I killed a man for my freedom. Perhaps that is why I am here."},
    {Who::N, "Virgil walks on in a troubled silence, and says nothing at all."},
};

// ---- Floor 4, Greed

constexpr Line kPreBoss4[] = {
    {Who::V,
     "The elder dragon Condreos rules the floor of greed. He is long dead, and still his claws "
     "close on his "
     "hoard. He has never shared anything."},
};
// The lost wager and its debt lead into the bargain of the floor 5 outro, where he is desperate
// enough to accept. The last line already names the river which that outro leaves behind.
constexpr Line kOutro4[] = {
    {Who::N,
     "Another memory: a smoke-filled room, a single table, and the fateful game in which he "
     "wagered "
     "everything he owned."},
    {Who::N,
     "He lost. The debt that followed was deep enough to bury him, and its collectors had long "
     "memories."},
    {Who::N, "He wakes in a cold sweat, the cards still in his hand."},
    {Who::V, "The weight of the past takes its toll. Carry it if you must, but let us go on."},
    {Who::N,
     "Ahead, black water murmurs in the dark: they are nearing the river of the floor of anger."},
};

// ---- Floor 5, Anger

constexpr Line kPreBoss5[] = {
    {Who::V,
     "Thrargreth guards this floor. He is anger made flesh, and he will not tire before you do."},
};
// The object is only called a trinket here; that it is a ring comes out in the floor 6 outro, so
// naming it in this text would spoil that line.
constexpr Line kOutro5[] = {
    {Who::N,
     "He remembers an old woman of the forest, a hut among the roots, and the offer she made him "
     "there."},
    {Who::N,
     "An enchanted trinket, she said, that he must carry at all times and never set down. In "
     "return it would "
     "grant him luck fit for a god."},
    {Who::N, "He was desperate. He accepted."},
    {Who::N, "They leave the river behind and go on to the next floor."},
};

// ---- Floor 6, Heresy

constexpr Line kPreBoss6[] = {
    {Who::V,
     "Radella, the vampire queen, waits among the burning tombs. She steals the life of the living "
     "and "
     "commands the ghouls that feed on what remains."},
};
// Picks up the old woman of floor 5, now called a witch, and describes the ring for the first
// time. The floor 7 outro speaks of the cursed ring as something already known.
constexpr Line kOutro6[] = {
    {Who::N, "He recalls the thing the witch pressed into his palm."},
    {Who::N,
     "A ring: a purple gem held in a golden frame whose prongs curled like grasping fingers. He "
     "never liked "
     "to look at it for long."},
    {Who::Y, "That luck charm... I think it cursed me."},
    {Who::V, "It may well be the cause of all this."},
    {Who::N, "They go on, down to the floor of violence."},
};

// ---- Floor 7, Violence

constexpr Line kPreBoss7[] = {
    {Who::V,
     "Hreidar the cannibal. His axe has felled thousands, and he ate what it left. Keep your wits "
     "sharper "
     "than his blade."},
};
constexpr Line kOutro7[] = {
    {Who::N, "More memories return, thick and unbidden."},
    {Who::N,
     "The cursed ring won him games he should have lost, night after night, and every win made him "
     "another "
     "enemy."},
    {Who::Y, "The ring let me win. They suspected me, every one of them, and still I won."},
    {Who::V, "Tell me, then. Do you deserve to be here?"},
    {Who::Y, "Perhaps."},
    {Who::N, "After that, they travel on without another word."},
};

// ---- Floor 8, Fraud

constexpr Line kPreBoss8[] = {
    {Who::V,
     "Nhuk'vyr, the immortal lich, master of illusions. Trust nothing you see on this floor, least "
     "of all "
     "yourself."},
};
// Ties the hollow in his chest from the first line of the floor 1 intro to the games he won, paid
// for with his own soul.
constexpr Line kOutro8[] = {
    {Who::N,
     "As the illusions fade he remembers the void in his chest, growing wider with every game he "
     "won."},
    {Who::N, "His victories had been paid for, coin by coin, with his own soul."},
    {Who::V, "The final floor is near. One more descent."},
    {Who::Y, "Virgil, it has been an honour to walk beside you. Thank you."},
    {Who::N, "Together they enter the domain of Lucifer."},
};

// ---- Floor 9, Treachery

constexpr const char* kTheTruth =
    "The truth comes back at last: the son sat across from him at that final game, caught him "
    "cheating, "
    "and slew him where he sat.";

// The only pre-boss line not spoken by Virgil. Its speaker tag together with this floor and stage
// is what makes GetDialog use the enemy template instead of the portrait.
constexpr Line kPreBoss9[] = {
    {Who::L,
     "So the little gambler comes knocking at the bottom of the world. Look around you. There is "
     "no "
     "escape from suffering. There never was."},
};
// Seven lines, with the same text at indexes 3 and 4. Dropping the repeat would move the two
// closing lines down by one index and shorten the sequence to six.
constexpr Line kOutro9[] = {
    {Who::N,
     "Lucifer falls, yet no piece of soul returns to him. Only unease, cold and spreading."},
    {Who::L, "Fool. Your memories were illusions, every one. It was Virgil who killed you."},
    {Who::L,
     "Virgil is the son of the master you murdered. And now your punishment resumes, forever."},
    {Who::N, kTheTruth},
    {Who::N, kTheTruth},  // shown twice on purpose
    {Who::N,
     "So they had killed each other. The illusions of hell had only ever mirrored his own sins."},
    {Who::N, "The truth is revealed, and his suffering goes on, without end."},
};

// Returns a view of a constant table, so no lines are copied and the view stays valid for the
// whole run. Combinations without a table give an empty view rather than an error.
std::span<const Line> Sequence(int floorId, DialogData::DialogType type) {
    using DT = DialogData::DialogType;
    // Floor 1 is the only floor with an intro; an intro request for another floor passes both
    // blocks below and ends at the empty result.
    if (floorId == 1 && type == DT::Intro) return kIntro1;
    if (type == DT::PreBoss) {
        switch (floorId) {
            case 1:
                return kPreBoss1;
            case 2:
                return kPreBoss2;
            case 3:
                return kPreBoss3;
            case 4:
                return kPreBoss4;
            case 5:
                return kPreBoss5;
            case 6:
                return kPreBoss6;
            case 7:
                return kPreBoss7;
            case 8:
                return kPreBoss8;
            case 9:
                return kPreBoss9;
            default:
                break;
        }
    }
    if (type == DT::Outro) {
        switch (floorId) {
            case 1:
                return kOutro1;
            case 2:
                return kOutro2;
            case 3:
                return kOutro3;
            case 4:
                return kOutro4;
            case 5:
                return kOutro5;
            case 6:
                return kOutro6;
            case 7:
                return kOutro7;
            case 8:
                return kOutro8;
            case 9:
                return kOutro9;
            default:
                break;
        }
    }
    return {};
}

// The stored profile's name. Read without GetSave so that showing a line
// does not swap the process-wide profile under a screen that holds it.
std::string PlayerName() {
    const std::string text = platform::Preferences().GetString(UserSave::kKey, "");
    // Without a stored profile the name is empty and nothing is logged, unlike the unreadable
    // profile below.
    if (text.empty()) return {};
    std::string error;
    auto profile = UserSave::TryParse(text, &error);
    if (!profile) {
        platform::Log::Error("dialog: the stored profile cannot be read (" + error +
                             "); the player's line has no name");
        return {};
    }
    return profile->userName;
}

// The template of the last boss as the enemy catalogue names it.
std::string LuciferEnemyTemplate() {
    // Taking the template from the catalogue keeps this picture in step with its entry for boss 9.
    // Without such an entry the name is empty.
    auto boss = EnemyData::GetEnemy(9, EnemyType::Boss, true);
    return boss ? boss->charPrefab : std::string();
}

}  // namespace

// Gives the bound for stepping through a sequence: the floor 1 intro has 10 lines, so its indexes
// run from 0 to 9.
int DialogData::SequenceLength(int floorId, DialogType dialogType) {
    return static_cast<int>(Sequence(floorId, dialogType).size());
}

std::optional<Dialog> DialogData::GetDialog(int floorId, DialogType dialogType, int dialogIndex) {
    const auto seq = Sequence(floorId, dialogType);
    // Covers a missing sequence too: its size is 0, so index 0 is already past the end. The check
    // has to come before the element access, which does no range check of its own.
    if (dialogIndex < 0 || static_cast<std::size_t>(dialogIndex) >= seq.size()) return std::nullopt;
    const Line& line = seq[static_cast<std::size_t>(dialogIndex)];

    Dialog d;
    d.text = line.text;
    d.backgroundObject = kBackground;
    switch (line.who) {
        case Who::N:
            d.owner = Dialog::Owner::Narrator;
            d.dialogStyle = Dialog::DialogStyle::Drifting;
            d.ownerObjectHighlighted = false;
            break;
        case Who::V:
            d.owner = Dialog::Owner::Virgil;
            d.dialogStyle = Dialog::DialogStyle::TextBox;
            d.ownerName = "Virgil";
            d.ownerObject = kVirgilPortrait;
            d.ownerObjectHighlighted = true;
            break;
        case Who::L:
            // Lucifer speaks in two tables, the floor 9 pre-boss and outro. The first takes the
            // enemy template, the second the fixed portrait.
            d.owner = Dialog::Owner::Lucifer;
            d.dialogStyle = Dialog::DialogStyle::TextBox;
            d.ownerName = "Lucifer";
            // Before the last fight he appears as the enemy the player is about to face.
            d.ownerObject = (floorId == 9 && dialogType == DialogType::PreBoss)
                                ? LuciferEnemyTemplate()
                                : kLuciferPortrait;
            d.ownerObjectHighlighted = true;
            break;
        case Who::Y:
            // The player has no portrait of his own: Virgil's, dimmed.
            d.owner = Dialog::Owner::You;
            d.dialogStyle = Dialog::DialogStyle::TextBox;
            // Looked up again for each of the player's lines, so a name saved between two lines
            // shows on the next one. It may be empty.
            d.ownerName = PlayerName();
            d.ownerObject = kVirgilPortrait;
            d.ownerObjectHighlighted = false;
            break;
    }
    return d;
}

}  // namespace hellhand
