#pragma once
// Stored texts as a player reads them on screen. The saves keep their own
// forms ("2027/01/04 08:18:42 0", "Desktop_Linux"); what is shown says them in
// words ("4 Jan 2027, 08:18", "a Linux desktop"). A text of another form is
// shown as it stands.
#include <string>
#include <string_view>

namespace hellhand {

// Every date of the stored form in `text` ("yyyy/MM/dd HH:mm:ss", with or
// without the offset that follows it) becomes "4 Jan 2027, 08:18".
std::string ReadableDates(std::string_view text);

// A stored device text ("Desktop_Linux", "Handheld_Pixel 7") in words:
// "a Linux desktop", "Pixel 7 (a phone)"; one of no known kind as it stands.
std::string ReadableDevice(std::string_view device);

// A stored name (an item's, an enemy's, an achievement's, a stat line's) as a
// one-line title: a line break or tab in it shows as a space, and a name far
// longer than any the game gives is cut with "…". The stored text is unchanged.
std::string StoredTitle(std::string_view text);

// The import's question with its dates and the device after " from " in words.
std::string ReadableImportQuestion(std::string_view text);

}  // namespace hellhand
