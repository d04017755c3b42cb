/*
 * Builds the words of the rules page as a list of titled sections, in reading order.
 * HowToPlaySections first takes the base stat table, the vengeance modifier and the healing potion
 * from the game's own data, then formats them into the paragraphs. Two small helpers turn a table
 * entry into words, with or without its starting value. Nothing is kept between calls, and the
 * stats quoted are the base ones, not those of the current player.
 */
#include "screens/help/HowToPlay.h"

#include "duel/DuelState.h"
#include "items/CharacterStats.h"
#include "items/ItemRows.h"
#include "platform/services/Format.h"
#include "world/ConsumableData.h"

namespace hellhand {

namespace {

using ST = CharacterStats::StatType;

// "Mastery (100 to start)": a stat's label and its base value as the game shows them.
std::string Named(const CharacterStats::StatTable& base, ST type) {
    const auto& s = base.at(type);
    // The value is cut to a whole number before the stat's own format is applied, so a base of 5.9
    // is shown as 5.
    return platform::Fmt("{0} ({1} to start)", s.uiText,
                         FormatStatValue(s.format, platform::TruncToInt(s.value)));
}

// The bare label, for sentences that name a stat without quoting its base.
std::string Label(const CharacterStats::StatTable& base, ST type) {
    return base.at(type).uiText;
}

}  // namespace

std::vector<HelpSection> HowToPlaySections() {
    const CharacterStats::StatTable base = CharacterStats::GetBaseStats();
    // Read from a default-constructed state, so the page needs no running duel and shows the
    // initial modifier, not one changed during play.
    const int vengeance = DuelState{}.vengeanceModifier;
    const Consumable healing = ConsumableData::GetConsumable(Consumable::Type::RestoreHealth);
    // Cut the same way as in Named, so the hit chance under "The blow" and the one under "Your
    // stats" start from the same whole number.
    const int hitBase = platform::TruncToInt(base.at(ST::HitChance).value);

    // The order of the push_back calls is the order on the page, and the page's controller numbers
    // the sections from it, starting at 1.
    std::vector<HelpSection> page;
    // The last figure is derived: Vengeance and Double multiply, so a modifier of 2 prints as 2
    // and 4. The dealer's 16 and 17 and the five-card limit are plain text and have to be edited
    // here when those rules change.
    page.push_back(
        {"The hand",
         {"Every round of a duel is one hand of blackjack against the enemy, who deals from a "
          "fresh deck of 52. Bet deals two cards to you and two to the dealer, his first one face "
          "down.",
          "Cards count their number; J, Q and K count 10. An ace counts 11, or 1 when 11 would "
          "take the hand over 21: a total shown as \"4/14\" still has an ace counting 11.",
          "Hit takes one more card; Stand ends your turn. Over 21 you are bust and lose the hand. "
          "At 21, or with five cards, you stand by yourself.",
          "Then the dealer turns his face-down card and draws while he has 16 or less and fewer "
          "than five cards: he stands on every 17, an ace counting 11 included, and on five "
          "cards.",
          "The higher total wins the hand, and a dealer over 21 loses it. Equal totals, 21 "
          "against 21 included, are a draw: nobody is struck.",
          "Blackjack is 21 with your first two cards: it wins the hand at once, whatever the "
          "dealer holds, and its blow is a critical hit that never misses.",
          "Double, as your first move only: you take exactly one more card and stand, and both "
          "your blow and the enemy's are doubled for the hand.",
          platform::Fmt("Vengeance bets instead of Bet: both your blow and the enemy's count {0} "
                        "times for that hand ({1} times with a double). It glows after a lost "
                        "hand. Under each bet the table shows what a won hand deals and a lost "
                        "one costs.",
                        vengeance, vengeance * 2)}});
    // The roll starts at 0 and the comparison includes the chance itself, so a chance of N lands
    // on N + 1 rolls: at 85, the rolls 0 to 85 are 86 in 100. That count fits a base of 0 to 99.
    // Reflect Chance and Dodge Chance are spelled out in the text, so a new label in the stat
    // table does not reach them here.
    page.push_back(
        {"The blow",
         {platform::Fmt("Win the hand and you strike the enemy for your {0}; a blackjack strikes "
                        "for your {1} of it.",
                        Label(base, ST::Mastery), Label(base, ST::CritDamage)),
          platform::Fmt("A won hand's blow can miss: it lands when a roll of 0 to 99 is at or "
                        "under your {0} (at {1}%, {2} rolls in 100 land).",
                        Label(base, ST::HitChance), hitBase, hitBase + 1),
          "Lose the hand and the enemy strikes you for its damage. First your Reflect Chance may "
          "send half the blow back to it, you taking the other half (the Flawless Mirror sends it "
          "all); else your Dodge Chance may "
          "let it pass you by; else your resistance to the enemy's element takes its share and "
          "you take the rest.",
          platform::Fmt("{0} heals you a share of every blow you land, never past your most "
                        "health.",
                        Label(base, ST::LifeSteal)),
          "The duel ends when you or the enemy have no health left. Every duel starts again "
          "from your items: health, toxicity and potions' effects do not carry over."}});

    HelpSection stats{"Your stats", {}};
    // Named quotes each base from the table, but the five resistances share one sentence whose "0%
    // to start" is written out. If their base changes, or they stop being equal, that sentence
    // must change too.
    stats.paragraphs = {
        "Your stats are what your five items give on top of a base. They show on the character "
        "screen.",
        Named(base, ST::Mastery) + ": the damage of your blow when you win a hand.",
        Named(base, ST::Stamina) + ": your health in a duel.",
        Named(base, ST::CritDamage) + ": a blackjack's blow, as a share of your mastery.",
        Named(base, ST::HitChance) + ": how often a won hand's blow lands.",
        Named(base, ST::ReflectChance) + ": a lost hand's blow goes half back to the enemy.",
        Named(base, ST::DodgeChance) + ": a lost hand's blow misses you.",
        Named(base, ST::LifeSteal) + ": the share of a landed blow that heals you.",
        platform::Fmt("{0}, {1}, {2}, {3} and {4} (0% to start): the share of an enemy's blow of "
                      "that element that you do not take. The enemy's element shows on its "
                      "portrait; past 100% a blow heals you, below 0% it hurts more.",
                      Label(base, ST::ColdResist), Label(base, ST::FireResist),
                      Label(base, ST::LightningResist), Label(base, ST::PoisonResist),
                      Label(base, ST::PhysicalResist)),
        Named(base, ST::GoldDrop) + ": the share of an enemy's gold you win.",
        Named(base, ST::ItemDrop) + ": multiplies an enemy's chance to drop an item.",
        "Toxicity (0 to 100, 0 at every duel's start): each potion, elixir or flask adds some. "
        "Past 100, every point over costs 10 health.",
    };
    // Moved, since stats is not used again. It has to be complete by this point: paragraphs added
    // to it later would not reach the page.
    page.push_back(std::move(stats));

    // The amount healed is the potion's x1 and its name comes from the same entry, so both follow
    // a change in the consumable data. The rules on rounds and locking are plain text.
    page.push_back(
        {"Potions",
         {"Tap a potion on the bar at the right to drink it, between hands; hold it, right-click "
          "it or rest the mouse on it to read what it does. The Shop under the bar sells more.",
          platform::Fmt("A potion with rounds (a buff) locks the others until its rounds are "
                        "over; tap its icon to see the rounds left or dispel it. The {0} is "
                        "never locked: drink it at any time, even during a hand (it heals "
                        "{1}).",
                        healing.name, healing.x1)}});

    // Nothing here is read from a table: the 10% for a blackjack, the streak of three and the uses
    // of each currency must be edited by hand when those rules change.
    page.push_back(
        {"Rewards",
         {"A won duel pays the enemy's gold (by your Gold Drops) and its soul, and 10% of its "
          "gold again for every blackjack. Three or more won hands in a row pay a streak bonus: "
          "a lost hand breaks the streak; draws, dodges and misses neither break nor extend it.",
          "A won duel may drop an item, and a floor's boss gives its charm. What a run earns is "
          "paid out when the run ends, cleared, lost or given up; an item joins your inventory "
          "then.",
          "Gold pays the campaign's entry fees, potions and elixirs, most dungeon keys and the "
          "unlock of a legendary item.",
          "Soul pays for flasks, charm upgrades and the Boss key.",
          "Shards come from disenchanting items; they pay stat rerolls, charm upgrades and the "
          "unlock of a legendary item.",
          "Legendary items carry an effect of their own in duels once unlocked; charms change "
          "your stats by their floor's rule."}});
    return page;
}

}  // namespace hellhand
