/*
 * Checks the random source through its two Range overloads, its scripted draws and its ids. The
 * range tests draw many values from fixed seeds, so a run gives the same results each time. The
 * int overload leaves out its upper bound while the float one may return it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/services/Random.h"

using namespace hellhand::platform;

TEST(Random, IntegerDrawsStayInsideTheHalfOpenRange) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    // A range with no room, empty or reversed, gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // The smallest int is written as a difference because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    EXPECT_GE(r.Range(-2147483647 - 1, 2147483647), -2147483647 - 1);
}

TEST(Random, FloatDrawsCoverTheClosedRange) {
    Random r(7);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SeedsReproduceAndScriptsComeFirst) {
    Random a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));

    Random s(1);
    s.ScriptInts({2, 7, -5});
    s.ScriptFloats({0.25f});
    EXPECT_EQ(s.Range(0, 10), 2);
    EXPECT_EQ(s.Range(0, 5), 4);  // clamped into [0, 5)
    EXPECT_EQ(s.Range(0, 5), 0);  // clamped up
    EXPECT_EQ(s.Range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(s.ScriptedIntsLeft(), 0u);
    // Scripted draws count as draws too: 2, then 7 cut to 4, then -5 raised to 0.
    EXPECT_EQ(s.intDraws, 3);
}

TEST(Random, GuidsHaveTheStandardFormAndDiffer) {
    Random r(3);
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        std::string g = r.NewGuid();
        ASSERT_EQ(g.size(), 36u);
        // Thirty-two hex digits in groups of 8-4-4-4-12 put the dashes at these four places.
        for (size_t p : {8u, 13u, 18u, 23u}) ASSERT_EQ(g[p], '-') << g;
        ASSERT_EQ(g.find_first_not_of("0123456789abcdef-"), std::string::npos) << g;
        ids.insert(g);
    }
    EXPECT_EQ(ids.size(), 100u);
}
