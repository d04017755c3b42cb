/*
 * Checks reading and writing of records as JSON. A record lists its members once in Reflect, and
 * the writer and the reader both go through that list, so the names and the order of the text
 * follow from it. The tests cover the exact output, tolerant reading, exact floats and refusal of
 * bad input.
 */
#include <gtest/gtest.h>

#include "platform/services/Json.h"

using namespace hellhand::platform;

namespace {
// The gap before 7 shows that the numeric value is written, not the position.
enum class Kind { A = 0, B = 1, C = 7 };

struct Line {
    int type = 0;
    float value = 0;
    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("value", value);
    }
};

// The defaults of name, count and kind are not zero, so a member that reading left alone can be
// told from one that was cleared.
struct Rec {
    std::string name = "default";
    int count = 5;
    bool flag = false;
    Kind kind = Kind::B;
    std::vector<Line> lines;
    std::vector<std::shared_ptr<Line>> slots;
    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("count", count);
        v("flag", flag);
        v("kind", kind);
        v("lines", lines);
        v("slots", slots);
    }
};
}  // namespace

TEST(Json, WritesCompactlyInDeclarationOrder) {
    Rec r;
    r.name = "";
    r.kind = Kind::C;
    r.lines = {{3, 0.6f}};
    // A null slot is written as a default Line, not as null.
    r.slots = {nullptr};
    EXPECT_EQ(WriteRecord(r),
              R"({"name":"","count":5,"flag":false,"kind":7,"lines":[{"type":3,"value":0.6}],)"
              R"("slots":[{"type":0,"value":0.0}]})");
}

TEST(Json, ReadingKeepsDefaultsForAbsentMembersAndAcceptsCloudForms) {
    Rec r;
    ASSERT_TRUE(ReadRecord(R"({"count":2.9,"lines":[],"flag":null})", r));
    EXPECT_EQ(r.name, "default");
    EXPECT_EQ(r.count, 2);  // fractional numbers are truncated
    EXPECT_TRUE(r.lines.empty());

    // The cloud returns sparse arrays as objects keyed by index.
    Rec c;
    // The keys come in reverse, so the element order must follow the index and not the order in
    // the text.
    ASSERT_TRUE(ReadRecord(R"({"lines":{"1":{"type":2},"0":{"type":1,"value":3}}})", c));
    ASSERT_EQ(c.lines.size(), 2u);
    EXPECT_EQ(c.lines[0].type, 1);
    EXPECT_EQ(c.lines[0].value, 3.0f);
    EXPECT_EQ(c.lines[1].type, 2);
}

TEST(Json, FloatsRoundTripExactly) {
    for (float f : {0.6f, 35.6f, 1e-7f, 123456.7f, -4.4f}) {
        Line l{1, f}, back;
        ASSERT_TRUE(ReadRecord(WriteRecord(l), back));
        // Exact equality is meant: the written digits must identify the same float.
        EXPECT_EQ(back.value, f);
    }
}

TEST(Json, WrongTypesAreErrorsNotCrashes) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits. Text is not converted to a
    // number, nor 1 to true, and an object read as an array needs numeric keys.
    for (auto c :
         {Case{"not json", "not valid JSON"}, Case{"[1,2]", "expected an object"},
          Case{R"({"count":"5"})", "$.count"}, Case{R"({"count":1e40})", "out of range"},
          Case{R"({"count":4294967296})", "out of range"}, Case{R"({"flag":1})", "true or false"},
          Case{R"({"name":5})", "text"}, Case{R"({"lines":{"a":{}}})", "key 'a'"},
          Case{R"({"lines":[5]})", "lines[0]"}, Case{R"({"kind":99999999999})", "out of range"}}) {
        Rec r;
        std::string err;
        EXPECT_FALSE(ReadRecord(c.text, r, &err)) << c.text;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << c.text << " -> " << err;
    }
}

TEST(Json, HostileNestingIsRefused) {
    // A parser that recurses without a limit would use one stack level per bracket; the call must
    // return with a failure instead.
    std::string deep(100000, '[');
    std::string err;
    EXPECT_FALSE(ParseJson(deep, &err).has_value());
    Rec r;
    EXPECT_FALSE(ReadRecord(std::string(R"({"lines":)") + deep, r, &err));
}
