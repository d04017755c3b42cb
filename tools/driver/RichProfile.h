#pragma once
// A stored profile with something in every list and on every screen, for the
// runs that need more to play with than a first start: the random soak and
// the kill trials (hellhand-driver --rich-profile).
#include <string>

namespace hellhand::driver {

// Writes it to the process-wide store (the random source decides the items,
// so a seeded run stores the same profile every time): gold, souls and
// shards to spend; rings, necklaces and bracelets (two legendary rings
// first) and three charms in the bags; a ring, a necklace and a charm worn; a
// potion of each kind and two keys of each kind; a lost campaign run and a
// lost dungeon run, each with gold and an item to settle; one achievement finished
// and not yet claimed, and the achievement of the first legendary in the bags
// finished too, so its power can be unlocked.
void StoreRichProfile(const std::string& name);

}  // namespace hellhand::driver
