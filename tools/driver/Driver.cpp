// hellhand-driver: runs the game's scenes without a window from a script.
//
//   hellhand-driver [--data DIR] [--seed N] [--size WxH] [SCRIPT | -]
//
// One command a line ('#' starts a comment); names with spaces are quoted:
//   scene NAME            load a registered scene (and run its opening frame)
//   press NAME            press and release a node (handlers, then its click)
//   hold NAME SECONDS     press, hold for SECONDS, release
//   type NAME TEXT        focus an input field, type TEXT, press Return
//   key KEYNAME           a key press (Return, Escape, Space, A, 1, F1, ...)
//   wait SECONDS          advance frames of 1/60 s
//   frames N              advance N frames
//   expect-text NAME TEXT     the text shown by NAME is TEXT
//   expect-visible NAME / expect-hidden NAME
//   dump FILE             the visible tree as JSON
//   screenshot FILE       a PNG of the screen (software rendered)
// A failed step prints what it saw and the line, and the driver exits 1.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "platform/DataFolder.h"
#include "platform/HeadlessRunner.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/RichText.h"

namespace {

using hellhand::platform::HeadlessRunner;

struct Line {
    std::string command;
    std::vector<std::string> args;
    std::string rest;  // everything after the first argument, for TEXT
};

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Reads one token at i: a quoted string (with \" and \\) or a run of non-blanks.
bool Token(const std::string& s, size_t& i, std::string& out) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) return false;
    out.clear();
    if (s[i] == '"') {
        ++i;
        while (i < s.size() && s[i] != '"') {
            if (s[i] == '\\' && i + 1 < s.size()) ++i;
            out.push_back(s[i++]);
        }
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
    size_t afterFirst = std::string::npos;
    while (Token(s, i, tok)) {
        l.args.push_back(tok);
        if (afterFirst == std::string::npos) afterFirst = i;
    }
    if (afterFirst != std::string::npos) {
        std::string rest = Trim(s.substr(afterFirst));
        size_t j = 0;
        std::string q;
        // A quoted TEXT is taken without its quotes.
        if (!rest.empty() && rest[0] == '"' && Token(rest, j, q) && Trim(rest.substr(j)).empty()) rest = q;
        l.rest = rest;
    }
    return l;
}

bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && out >= 0 && out < 1e6f;
}

struct Driver {
    HeadlessRunner run;
    int screenW = 1080, screenH = 1920;

    bool Fail(int lineNo, const std::string& line, const std::string& why) {
        std::cerr << "hellhand-driver: line " << lineNo << ": " << why << "\n    " << line << "\n";
        return false;
    }

    bool Step(int lineNo, const std::string& raw) {
        Line l = Parse(raw);
        const auto& a = l.args;
        auto need = [&](size_t n) {
            if (a.size() >= n) return true;
            Fail(lineNo, raw, "'" + l.command + "' needs " + std::to_string(n) + " argument(s)");
            return false;
        };
        auto find = [&](const std::string& name) -> hellhand::platform::Node* {
            auto* n = run.Find(name);
            if (!n) Fail(lineNo, raw, "no node named '" + name + "' in scene '" +
                                          hellhand::platform::Engine::Get().ActiveSceneName() + "'");
            return n;
        };
        const std::string& c = l.command;
        if (c == "scene") {
            if (!need(1)) return false;
            if (!run.Load(a[0])) {
                std::string names;
                for (auto& s : hellhand::platform::Engine::Get().SceneNames()) names += " " + s;
                return Fail(lineNo, raw, run.Error() + "; registered:" + names);
            }
            return true;
        }
        if (c == "press") {
            if (!need(1) || !find(a[0])) return false;
            return run.Press(a[0]) || Fail(lineNo, raw, run.Error());
        }
        if (c == "hold") {
            float s;
            if (!need(2) || !find(a[0])) return false;
            if (!ParseFloat(a[1], s)) return Fail(lineNo, raw, "not a number of seconds: " + a[1]);
            return run.Hold(a[0], s) || Fail(lineNo, raw, run.Error());
        }
        if (c == "type") {
            if (!need(1) || !find(a[0])) return false;
            return run.Type(a[0], l.rest) || Fail(lineNo, raw, run.Error());
        }
        if (c == "key") {
            if (!need(1)) return false;
            auto k = hellhand::platform::KeyFromName(a[0]);
            if (k == hellhand::platform::Key::Unknown) return Fail(lineNo, raw, "unknown key: " + a[0]);
            run.KeyPress(k);
            return true;
        }
        if (c == "wait") {
            float s;
            if (!need(1)) return false;
            if (!ParseFloat(a[0], s)) return Fail(lineNo, raw, "not a number of seconds: " + a[0]);
            run.Wait(s);
            return true;
        }
        if (c == "frames") {
            if (!need(1)) return false;
            char* end = nullptr;
            long n = std::strtol(a[0].c_str(), &end, 10);
            if (!end || *end || n < 0 || n > 10000000) return Fail(lineNo, raw, "not a frame count: " + a[0]);
            run.Frames(static_cast<int>(n));
            return true;
        }
        if (c == "expect-text") {
            if (!need(1)) return false;
            auto* n = find(a[0]);
            if (!n) return false;
            std::string shown = hellhand::platform::ShownText(*n);
            if (shown == l.rest || hellhand::platform::StripRichText(shown) == l.rest) return true;
            return Fail(lineNo, raw, "'" + a[0] + "' shows \"" + shown + "\", expected \"" + l.rest + "\"");
        }
        if (c == "expect-visible" || c == "expect-hidden") {
            if (!need(1)) return false;
            auto* n = find(a[0]);
            if (!n) return false;
            bool want = c == "expect-visible";
            if (n->ActiveInHierarchy() == want) return true;
            return Fail(lineNo, raw, "'" + a[0] + "' is " + (want ? "hidden" : "visible"));
        }
        if (c == "dump") {
            if (!need(1)) return false;
            std::ofstream out(l.rest.empty() ? a[0] : l.rest);
            out << run.DumpJson() << "\n";
            return out.good() || Fail(lineNo, raw, "cannot write " + a[0]);
        }
        if (c == "screenshot") {
            if (!need(1)) return false;
            return run.Screenshot(l.rest.empty() ? a[0] : l.rest, screenW, screenH) || Fail(lineNo, raw, run.Error());
        }
        return Fail(lineNo, raw, "unknown command '" + c + "'");
    }
};

int Usage() {
    std::cerr << "usage: hellhand-driver [--data DIR] [--seed N] [--size WxH] [SCRIPT | -]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script = "-", data;
    long long seed = -1;
    int w = 1080, h = 1920;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtoll(argv[++i], &end, 10);
            if (!end || *end || seed < 0) return Usage();
        } else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 || h > 8192) return Usage();
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            return Usage();
        } else {
            script = a;
        }
    }
    using namespace hellhand::platform;
    if (!data.empty()) {
        if (!MakeFolders(data)) {
            std::cerr << "hellhand-driver: cannot create the data folder " << data << "\n";
            return 2;
        }
        SetDataFolder(data);
        OpenDefaultPreferences();
        Log::OpenFile(DataFolder() + "hellhand.log");
    }
    if (seed >= 0) Rng().Seed(static_cast<std::uint64_t>(seed));
    hellhand::RegisterScenes();

    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "hellhand-driver: cannot read " << script << "\n";
            return 2;
        }
        in = &file;
    }
    Driver d;
    d.screenW = w;
    d.screenH = h;
    std::string line;
    int lineNo = 0, steps = 0;
    while (std::getline(*in, line)) {
        ++lineNo;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (!d.Step(lineNo, t)) return 1;
        ++steps;
    }
    std::cout << "hellhand-driver: " << steps << " steps passed\n";
    return 0;
}
