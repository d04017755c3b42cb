// Stored dates and device texts as the screens say them: in words, the
// stored text unchanged; a text of another form as it stands.
#include <gtest/gtest.h>

#include "screens/common/PlayerWords.h"

namespace {

using namespace hellhand;

// Table-driven checks compare each stored text with its exact wording on screen. A date is
// rewritten wherever it sits in the text; seconds and zone are dropped, not rounded or applied, so
// 23:59:59 -4 stays 23:59 on the same day.
TEST(PlayerWords, StoredDatesReadAsDatesAndOtherTextsStandAsTheyAre) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"2027/01/04 08:18:42 0", "4 Jan 2027, 08:18"},
        {"(Last time imported: 2021/05/14 21:03:07 +5.5)",
         "(Last time imported: 14 May 2021, 21:03)"},
        {"2024/12/31 23:59:59 -4 and 2025/01/01 00:00:00",
         "31 Dec 2024, 23:59 and 1 Jan 2025, 00:00"},
        {"2024/03/09 18:22:05 +01:00", "9 Mar 2024, 18:22"},
        {"Never", "Never"},
        {"2024/13/09 18:22:05 0", "2024/13/09 18:22:05 0"},  // no thirteenth month
        {"2024/01/02 03:04:0", "2024/01/02 03:04:0"},        // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(ReadableDates(c.stored), c.shown) << c.stored;
}

TEST(PlayerWords, DeviceTextsSayWhatTheDeviceWas) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The part before the underscore picks the wording and the rest is the name. Unknown_ is
    // simply dropped, while an unlisted kind, an empty name or a text with no underscore comes
    // back unchanged.
    const Case cases[] = {
        {"Desktop_Linux", "a Linux desktop"},
        {"Handheld_Pixel 7", "Pixel 7 (a phone)"},
        {"Console_Deck", "Deck (a console)"},
        {"Unknown_Box", "Box"},
        {"Toaster_X", "Toaster_X"},
        {"Desktop_", "Desktop_"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadableDevice(c.stored), c.shown) << c.stored;
    // Both rewrites meet in one text here. The zone 0 goes but the "from" after it stays, and "A
    // from B" in the first line is not taken for a device.
    EXPECT_EQ(ReadableImportQuestion("Name: A from B\nLast exported: 2027/01/04 08:18:42 0 from "
                                     "Desktop_Linux"),
              "Name: A from B\nLast exported: 4 Jan 2027, 08:18 from a Linux desktop");
}

}  // namespace
