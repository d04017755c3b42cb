/*
 * Runs a script line by line against a headless engine. Each line is split into a command, its
 * arguments and the remaining text, then matched in one chain of command names that either drive
 * the runner or compare what the scene shows. Step wraps StepLogged and also fails a line during
 * which an unplanned error line was logged. The first failure leaves its message in error_ and
 * ends RunScript. Lines planted by expect-error are settled only in Finish, so code that feeds
 * lines through Step itself has to call Finish after the last one.
 */
#include "platform/headless/ScriptRunner.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/scene/FrameWatch.h"
#include "platform/text/RichText.h"
#include "platform/widgets/Selectable.h"

namespace hellhand::platform {

namespace {

// The rest is cut from the raw line, not joined from args, so its inner spacing survives: for
// `expect-text Title Hello   World` args holds Title, Hello and World, while rest is "Hello
// World" with all three spaces.
struct Line {
    std::string command;
    std::vector<std::string> args;
    std::string rest;  // everything after the first argument, for TEXT
};

// A string of blanks only has no first non-blank, so it gives an empty string before substr could
// be called with npos.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// One token at i: a quoted string (with \" and \\) or a run of non-blanks.
bool Token(const std::string& s, size_t& i, std::string& out) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    // False means only that nothing but blanks was left. An empty quoted string still counts as a
    // token: it returns true with an empty out.
    if (i >= s.size()) return false;
    out.clear();
    // A quote opens a quoted token only as its first character; ab"c d" splits into ab"c and d".
    if (s[i] == '"') {
        ++i;
        while (i < s.size() && s[i] != '"') {
            // The character after a backslash is taken as it stands, whichever it is, so \n gives
            // a plain n. A backslash that ends the line is kept itself.
            if (s[i] == '\\' && i + 1 < s.size()) ++i;
            out.push_back(s[i++]);
        }
        // A quote that is never closed runs to the end of the line and is accepted.
        if (i < s.size()) ++i;
        return true;
    }
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') out.push_back(s[i++]);
    return true;
}

Line Parse(const std::string& raw) {
    Line l;
    std::string s = Trim(raw);
    size_t i = 0;
    Token(s, i, l.command);
    std::string tok;
    // Remembers where the first argument ended; npos means there was none yet, and rest then stays
    // empty.
    size_t afterFirst = std::string::npos;
    while (Token(s, i, tok)) {
        l.args.push_back(tok);
        if (afterFirst == std::string::npos) afterFirst = i;
    }
    if (afterFirst != std::string::npos) {
        std::string rest = Trim(s.substr(afterFirst));
        // The quotes go only when one quoted token fills the whole rest: "a b" becomes a b, but
        // "a" "b" stays as written, quotes included.
        size_t j = 0;
        std::string q;
        // A quoted TEXT is taken without its quotes.
        if (!rest.empty() && rest[0] == '"' && Token(rest, j, q) && Trim(rest.substr(j)).empty())
            rest = q;
        l.rest = rest;
    }
    return l;
}

// The whole string has to be the number, so "2s" is refused. The empty check is needed because
// strtof stops at the terminator of an empty string, which looks like a full parse; infinity and
// NaN fail the range comparisons.
bool ParseSeconds(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && out >= 0 && out < 1e6f;
}

}  // namespace

// Error lines logged before the script are not its steps' doing.
ScriptRunner::ScriptRunner() : unplantedSeen_(ErrorWatch::Unplanted().size()) {}

// The result is false in every case, so a caller can write `return done || Fail(...)`. A second
// call replaces the first message, which is why helpers that have already reported are followed by
// a plain return false.
bool ScriptRunner::Fail(int lineNo, const std::string& line, const std::string& why) {
    error_ = "line " + std::to_string(lineNo) + ": " + why + "\n    " + line;
    return false;
}

bool ScriptRunner::Step(int lineNo, const std::string& rawLine) {
    const bool ok = StepLogged(lineNo, rawLine);
    // An error line the step logged and no expect-error planted fails the step.
    const std::vector<std::string> unplanted = ErrorWatch::Unplanted();
    // A shorter list than last time cannot be the old one grown, so counting starts from zero and
    // whatever the new list holds is charged to this step.
    if (unplanted.size() < unplantedSeen_) unplantedSeen_ = 0;  // the watch started again
    if (unplanted.size() == unplantedSeen_) return ok;
    // Only the first new line is reported, but the whole list is marked as seen, so the next step
    // is not blamed for the others.
    const std::string& first = unplanted[unplantedSeen_];
    unplantedSeen_ = unplanted.size();
    if (!ok) return false;  // the step's own failure says more
    return Fail(lineNo, Trim(rawLine), "an error line no expect-error planted: " + first);
}

bool ScriptRunner::StepLogged(int lineNo, const std::string& rawLine) {
    std::string raw = Trim(rawLine);
    // Only a line that begins with # is a comment; a # further on belongs to the arguments. These
    // lines return before steps_ is raised.
    if (raw.empty() || raw[0] == '#') return true;
    Line l = Parse(raw);
    frame_watch::SetContext("line " + std::to_string(lineNo) + " (" + raw + ")");
    const auto& a = l.args;
    // Reports the shortage itself, so callers just return false. Surplus arguments pass here.
    auto need = [&](size_t n) {
        if (a.size() >= n) return true;
        Fail(lineNo, raw, "'" + l.command + "' needs " + std::to_string(n) + " argument(s)");
        return false;
    };
    // Like need, it has already set the error when it returns null.
    auto find = [&](const std::string& name) -> Node* {
        Node* n = run.Find(name);
        if (!n)
            Fail(lineNo, raw,
                 "no node named '" + name + "' in scene '" + Engine::Get().ActiveSceneName() + "'");
        return n;
    };
    // FILE arguments may contain spaces unquoted.
    auto fileArg = [&]() { return l.rest.empty() ? a[0] : l.rest; };
    const std::string& c = l.command;
    // Counted before the command runs, so a known command that fails is counted too.
    ++steps_;
    // The scenes are laid out for the window the script pretends (a wide one
    // is landscape for the screens that follow it).
    run.SetScreenSize(screenWidth, screenHeight);
    if (c == "scene") {
        if (!need(1)) return false;
        if (run.Load(a[0])) return true;
        std::string names;
        for (auto& s : Engine::Get().SceneNames()) names += " " + s;
        return Fail(lineNo, raw, run.Error() + "; registered:" + names);
    }
    if (c == "press") {
        // The lookup comes first for its message, which names the scene; Press then finds the node
        // by name again.
        if (!need(1) || !find(a[0])) return false;
        return run.Press(a[0]) || Fail(lineNo, raw, run.Error());
    }
    if (c == "down" || c == "up") {
        Node* n = need(1) ? find(a[0]) : nullptr;
        if (!n) return false;
        return (c == "down" ? run.Down(*n) : run.Up(*n)) || Fail(lineNo, raw, run.Error());
    }
    if (c == "hold") {
        float s;
        if (!need(2) || !find(a[0])) return false;
        if (!ParseSeconds(a[1], s)) return Fail(lineNo, raw, "not a number of seconds: " + a[1]);
        return run.Hold(a[0], s) || Fail(lineNo, raw, run.Error());
    }
    if (c == "rightclick") {
        Node* n = need(1) ? find(a[0]) : nullptr;
        if (!n) return false;
        return run.RightClick(*n) || Fail(lineNo, raw, run.Error());
    }
    if (c == "hover") {
        if (!need(1)) return false;
        // The dash is taken before any lookup and means no node: the mouse leaves the screen.
        if (a[0] == "-") {
            run.Hover(nullptr);
            return true;
        }
        Node* n = find(a[0]);
        if (!n) return false;
        run.Hover(n);
        return true;
    }
    if (c == "type") {
        if (!need(1) || !find(a[0])) return false;
        return run.Type(a[0], l.rest) || Fail(lineNo, raw, run.Error());
    }
    if (c == "text") {
        // Typed on the keyboard into the field that has the text focus (no tap, no Return).
        if (!need(1)) return false;
        if (!Engine::Get().TextFocus()) return Fail(lineNo, raw, "no text field is being edited");
        InputEvent e;
        e.type = InputEvent::Type::TextInput;
        // Everything after the command is to be typed, but rest begins behind the first argument,
        // so that one is put back with a single space. Wider spacing after the first word shrinks
        // to one blank; spacing further on is kept.
        e.text = l.rest.empty() ? a[0] : a[0] + " " + l.rest;
        Engine::Get().PostInput(e);
        run.Frame();
        return true;
    }
    if (c == "key") {
        if (!need(1)) return false;
        // "Shift+Tab": the key with Shift held.
        std::string name = a[0];
        // The prefix is six characters long, and the name must be longer, so that a key is left
        // after the cut: "Shift+Tab" gives Tab, while a bare "Shift+" goes to KeyFromName whole.
        const bool shift =
            name.size() > 6 && (name.rfind("Shift+", 0) == 0 || name.rfind("shift+", 0) == 0);
        if (shift) name = name.substr(6);
        Key k = KeyFromName(name);
        if (k == Key::Unknown) return Fail(lineNo, raw, "unknown key: " + a[0]);
        if (a.size() > 1 && a[1] != "held")
            return Fail(lineNo, raw, "after the key only 'held' may follow: " + a[1]);
        run.KeyPress(k, a.size() > 1, shift);
        return true;
    }
    if (c == "close-window") {
        // The player closes the game's window: the screen may hold the close to ask first.
        if (!need(1)) return false;
        if (a[0] != "holds" && a[0] != "quits")
            return Fail(lineNo, raw, "after close-window: 'holds' or 'quits', not " + a[0]);
        const bool quit = Engine::Get().RequestQuit();
        run.Frame();
        // Both outcomes are checked at once: with 'holds' the right side is false, so the step
        // passes when the request did not quit.
        if (quit == (a[0] == "quits")) return true;
        return Fail(lineNo, raw, quit ? "the game quit" : "the screen held the close");
    }
    if (c == "expect-focus") {
        if (!need(1)) return false;
        Node* f = Engine::Get().KeyboardFocus();
        // The word none is tested before the lookup, so it means no focus even if a node has that
        // name.
        if (a[0] == "none") return !f || Fail(lineNo, raw, "the focus is on '" + f->Name() + "'");
        Node* n = find(a[0]);
        if (!n) return false;
        if (f == n) return true;
        return Fail(lineNo, raw,
                    f ? "the focus is on '" + f->Name() + "'" : std::string("no focus is shown"));
    }
    if (c == "wait") {
        float s;
        if (!need(1)) return false;
        if (!ParseSeconds(a[0], s)) return Fail(lineNo, raw, "not a number of seconds: " + a[0]);
        run.Wait(s);
        return true;
    }
    if (c == "frames") {
        if (!need(1)) return false;
        char* end = nullptr;
        long n = std::strtol(a[0].c_str(), &end, 10);
        // The upper bound also makes the cast to int below lossless, and a figure too large for
        // long is refused by it, since strtol then returns the largest long.
        if (!end || *end || n < 0 || n > 10000000)
            return Fail(lineNo, raw, "not a frame count: " + a[0]);
        run.Frames(static_cast<int>(n));
        return true;
    }
    if (c == "expect-text") {
        if (!need(1)) return false;
        Node* n = find(a[0]);
        if (!n) return false;
        // Without a TEXT argument rest is empty, so the step passes only if the node shows nothing
        // once its tags are removed.
        std::string shown = ShownText(*n);
        // Either the text as written or as read (tags removed) may be expected.
        if (shown == l.rest || StripRichText(shown) == l.rest) return true;
        return Fail(lineNo, raw,
                    "'" + a[0] + "' shows \"" + shown + "\", expected \"" + l.rest + "\"");
    }
    if (c == "expect-visible" || c == "expect-hidden") {
        if (!need(1)) return false;
        // A missing node fails expect-hidden as well: hidden means present but not active.
        Node* n = find(a[0]);
        if (!n) return false;
        bool want = c == "expect-visible";
        if (n->ActiveInHierarchy() == want) return true;
        return Fail(lineNo, raw, "'" + a[0] + "' is " + (want ? "hidden" : "visible"));
    }
    if (c == "dump") {
        if (!need(1)) return false;
        std::ofstream out(fileArg());
        out << run.DumpJson() << "\n";
        return out.good() || Fail(lineNo, raw, "cannot write " + fileArg());
    }
    if (c == "resize") {
        // The window takes another size, as a player's drag would: the next
        // frame lays the screen out for it.
        int w = 0, h = 0;
        char tail = 0;
        if (!need(1)) return false;
        // The %c matches only if something follows the height: "800x600" fills two fields and
        // passes, "800x600px" fills three and is refused.
        if (std::sscanf(a[0].c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 ||
            w > 8192 || h > 8192)
            return Fail(lineNo, raw, "not a window size (WxH): " + a[0]);
        // Kept in the members because each later command hands them to the runner again before it
        // runs; without this the next step would put the old size back.
        screenWidth = w;
        screenHeight = h;
        run.SetScreenSize(w, h);
        run.Frames(1);
        return true;
    }
    if (c == "expect-rect") {
        // NAME X Y W H [SLACK]: where the node stands in the window's pixels,
        // each figure within SLACK pixels (2 unless given).
        if (!need(5)) return false;
        Node* n = find(a[0]);
        if (!n) return false;
        // The first four slots are X, Y, W and H, the fifth is the slack. With the default of 2, a
        // wanted width of 100 accepts 98 to 102 and fails at 103.
        long want[5] = {0, 0, 0, 0, 2};
        for (size_t i = 1; i < a.size() && i <= 5; ++i) {
            char* end = nullptr;
            want[i - 1] = std::strtol(a[i].c_str(), &end, 10);
            // An empty argument needs its own test: strtol stops at its terminator, so the check
            // on *end alone would read it as 0.
            if (!end || *end || a[i].empty())
                return Fail(lineNo, raw, "not a number of pixels: " + a[i]);
        }
        const std::array<long, 4> got = run.WindowRect(*n);
        for (int i = 0; i < 4; ++i)
            if (std::labs(got[static_cast<size_t>(i)] - want[i]) > want[4])
                return Fail(lineNo, raw,
                            "'" + a[0] + "' stands at [" + std::to_string(got[0]) + ", " +
                                std::to_string(got[1]) + ", " + std::to_string(got[2]) + ", " +
                                std::to_string(got[3]) + "]");
        return true;
    }
    if (c == "expect-inside") {
        // NAME OTHER: the node lies wholly within the other one (in the window);
        // OTHER "window" is the whole window.
        if (!need(2)) return false;
        Node* n = find(a[0]);
        if (!n) return false;
        std::array<long, 4> box{0, 0, screenWidth, screenHeight};
        if (a[1] != "window") {
            Node* o = find(a[1]);
            if (!o) return false;
            box = run.WindowRect(*o);
        }
        const std::array<long, 4> r = run.WindowRect(*n);
        auto str = [](const std::array<long, 4>& v) {
            return "[" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " +
                   std::to_string(v[2]) + ", " + std::to_string(v[3]) + "]";
        };
        // Shared edges count as inside. In a window 1080 wide, a node 100 wide at x 980 ends at
        // 1080 and passes; at x 981 it fails.
        if (r[0] >= box[0] && r[1] >= box[1] && r[0] + r[2] <= box[0] + box[2] &&
            r[1] + r[3] <= box[1] + box[3])
            return true;
        return Fail(lineNo, raw, "'" + a[0] + "' stands at " + str(r) + ", outside " + str(box));
    }
    if (c == "expect-beside") {
        // NAME left|right|above|below OTHER: the node stands wholly on that
        // side of the other (in the window), whatever the window's size.
        if (!need(3)) return false;
        Node* n = find(a[0]);
        // The second node is looked up only if the first was found, so the first error message
        // stays, and one null check covers both.
        Node* o = n ? find(a[2]) : nullptr;
        if (!o) return false;
        const std::array<long, 4> r = run.WindowRect(*n), b = run.WindowRect(*o);
        // Only the axis of the named side is compared, and touching is enough: a node at x 100
        // that is 50 wide is left of one at x 150, but not of one at x 149, however far apart they
        // are vertically.
        bool ok = false;
        if (a[1] == "left")
            ok = r[0] + r[2] <= b[0];
        else if (a[1] == "right")
            ok = r[0] >= b[0] + b[2];
        else if (a[1] == "above")
            ok = r[1] + r[3] <= b[1];
        else if (a[1] == "below")
            ok = r[1] >= b[1] + b[3];
        else
            return Fail(lineNo, raw, "'expect-beside' takes left, right, above or below");
        if (ok) return true;
        return Fail(lineNo, raw,
                    "'" + a[0] + "' at x " + std::to_string(r[0]) + ", y " + std::to_string(r[1]) +
                        " (" + std::to_string(r[2]) + " x " + std::to_string(r[3]) + ") is not " +
                        a[1] + " '" + a[2] + "' at x " + std::to_string(b[0]) + ", y " +
                        std::to_string(b[1]) + " (" + std::to_string(b[2]) + " x " +
                        std::to_string(b[3]) + ")");
    }
    if (c == "expect-enabled" || c == "expect-disabled") {
        if (!need(1)) return false;
        Node* n = find(a[0]);
        if (!n) return false;
        auto* sel = n->GetComponent<Selectable>();
        if (!sel) return Fail(lineNo, raw, "'" + a[0] + "' is not a button or control");
        const bool want = c == "expect-enabled";
        // This reads the control's own flag; whether the node is visible plays no part.
        if (sel->interactable == want) return true;
        return Fail(lineNo, raw, "'" + a[0] + "' is " + (want ? "disabled" : "enabled"));
    }
    if (c == "screenshot") {
        if (!need(1)) return false;
        // Drawn at the script's current window size, so a picture taken after a resize matches the
        // rectangles that expect-rect checks.
        return run.Screenshot(fileArg(), screenWidth, screenHeight) ||
               Fail(lineNo, raw, run.Error());
    }
    if (c == "expect-error") {
        // TEXT is all that follows the command (quotes around it are left out).
        std::string text = Trim(raw.substr(c.size()));
        size_t at = 0;
        std::string quoted;
        if (!text.empty() && text[0] == '"' && Token(text, at, quoted) &&
            Trim(text.substr(at)).empty())
            text = quoted;
        if (text.empty()) return Fail(lineNo, raw, "'expect-error' needs the text of the line");
        // The plant stays in plants_ after the step, because Finish asks it for its match count.
        // It has to come before the step that logs the line, which would otherwise fail at once.
        plants_.push_back({lineNo, raw, std::make_unique<PlantedError>(text)});
        return true;
    }
    // Takes back the count made before the chain, so an unknown command is not a step run.
    --steps_;
    return Fail(lineNo, raw, "unknown command '" + c + "'");
}

bool ScriptRunner::RunScript(std::istream& in) {
    std::string line;
    int lineNo = 0;
    // Blank and comment lines are numbered too, so the number in an error is the line's place in
    // the script, from 1. A failed step returns without reaching Finish.
    while (std::getline(in, line))
        if (!Step(++lineNo, line)) return false;
    return Finish();
}

// Reports the first plant in script order that matched nothing, under the number and text of its
// own expect-error line. Several matches for one plant are fine.
bool ScriptRunner::Finish() {
    for (const Plant& p : plants_)
        if (p.plant->Matched() == 0)
            return Fail(p.lineNo, p.line,
                        "no error line containing \"" + p.plant->Fragment() + "\" came");
    return true;
}

// Nothing is reset between runs: plants, the step count and the window size carry over to the next
// script on the same runner.
bool ScriptRunner::RunText(const std::string& text) {
    std::istringstream in(text);
    return RunScript(in);
}

}  // namespace hellhand::platform
