/*
 * Turns the arguments into a CommandLine by looking each word up in one table of options, which
 * the help text is printed from as well. The reader takes the value an option needs, checks it and
 * stores it, a repeated option overwriting the earlier one. The first help, version or bad word
 * ends the reading through Stop, so what comes after it is not looked at. Nothing here prints or
 * exits: the caller acts on run, status and message.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/services/Device.h"
#include "screens/menu/Main.h"

namespace hellhand {

namespace {

using platform::AppOptions;

enum class Opt { Scene, Size, FullScreen, Data, DatabaseUrl, Renderer, QuitAfter, Help, Version };

// A non-empty value makes the reader demand an argument, so the text shown in the help also
// decides the parsing.
struct OptionLine {
    Opt opt;
    std::string_view name;   // "--size"
    std::string_view brief;  // "-h", or empty
    std::string_view value;  // what follows it ("WxH"), empty for a switch
    std::string_view help;
};

// Every option, in the order the help lists them.
constexpr OptionLine kOptions[] = {
    {Opt::Scene, "--scene", "", "NAME", "open this scene first (default: MainMenu)"},
    {Opt::Size, "--size", "", "WxH", "window size in points (default: 540x960)"},
    {Opt::FullScreen, "--fullscreen", "", "", "start in full screen (F11 switches)"},
    {Opt::Data, "--data", "", "DIR", "keep the saves and the log in DIR (made if missing)"},
    {Opt::DatabaseUrl, "--database-url", "", "URL", "the cloud database to copy saves to"},
    {Opt::Renderer, "--renderer", "", "MODE", "auto (the default), software or gpu"},
    {Opt::QuitAfter, "--quit-after-frames", "", "N", "quit by itself after N frames"},
    {Opt::Help, "--help", "-h", "", "show this help and exit"},
    {Opt::Version, "--version", "-V", "", "print the version and exit"},
};

const OptionLine* Find(std::string_view word) {
    // An empty argument must not match the empty brief of an option without a short form, hence
    // the test before the second comparison.
    for (const OptionLine& o : kOptions)
        if (word == o.name || (!o.brief.empty() && word == o.brief)) return &o;
    return nullptr;
}

// from_chars takes no leading space or plus sign, and a number too large for int gives an error
// code. The end check refuses trailing text, so "12a" fails although 12 was read; "", "0" and "-5"
// fail too.
std::optional<int> PositiveNumber(std::string_view s) {
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n <= 0) return std::nullopt;
    return n;
}

// "540x960" within what a window can be.
bool ReadSize(std::string_view s, int& w, int& h) {
    // The split is at the first x, so 540x960 gives 540 and 960, while 1x2x3 leaves "2x3", which
    // is no number.
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    auto a = PositiveNumber(s.substr(0, x)), b = PositiveNumber(s.substr(x + 1));
    if (!a || !b || *a > 16384 || *b > 16384) return false;
    // Written only once both halves have passed, so a refused size leaves the caller's width and
    // height as they were.
    w = *a;
    h = *b;
    return true;
}

CommandLine Stop(CommandLine c, int status, std::string message) {
    c.run = false;
    c.status = status;
    c.message = std::move(message);
    return c;
}

std::string Bad(std::string_view what) {
    return fmt::format("hellhand: {}\nTry 'hellhand --help' for the options.\n", what);
}

}  // namespace

std::string HelpText() {
    std::string out =
        "Usage: hellhand [OPTION]...\n"
        "Hellhand: a role-playing game in which every fight is a duel of blackjack hands\n"
        "\n";
    for (const OptionLine& o : kOptions) {
        // "-h, --help", "--size WxH"; built with fmt (GCC 12 warns falsely on
        // the concatenations in a release build).
        const std::string left = fmt::format("{}{}{}{}{}", o.brief, o.brief.empty() ? "" : ", ",
                                             o.name, o.value.empty() ? "" : " ", o.value);
        // The column is as wide as the longest entry, "--quit-after-frames N" with 21 characters;
        // a longer one would push its help text out of line.
        out += fmt::format("  {:<21}  {}\n", left, o.help);
    }
    out +=
        "\n"
        "Without --data the saves and hellhand.log are kept in the per-user folder\n"
        "(on Linux ~/.local/share/Hellhand/Hellhand/). --renderer auto draws with the\n"
        "GPU unless the machine has none, then with SDL's software renderer.\n";
    return out;
}

std::string VersionText() {
    return fmt::format("Hellhand {}\n", platform::Device::ApplicationVersion());
}

CommandLine ReadCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    c.app.startScene = Main::kSceneName;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        std::optional<std::string_view> inlineValue;
        // Only words with two dashes are split, at the first '=', so a value may itself contain
        // one, as a URL with a query does; "-h=1" stays whole and is unknown.
        if (word.substr(0, 2) == "--") {
            if (const size_t eq = word.find('='); eq != std::string_view::npos) {
                inlineValue = word.substr(eq + 1);
                word = word.substr(0, eq);
            }
        }
        const OptionLine* o = Find(word);
        if (!o) {
            std::string shown(word.substr(0, 60));
            if (word.size() > 60) shown += "...";
            return Stop(c, 2, Bad(fmt::format("unknown option {}", shown)));
        }
        std::string_view value;
        if (!o->value.empty()) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < argc) {
                // The next argument is taken whatever it looks like: "--data --help" names a
                // folder "--help". Advancing i keeps the loop from reading it again as an option.
                value = argv[++i];
            } else {
                return Stop(c, 2, Bad(fmt::format("{} needs a value ({})", o->name, o->value)));
            }
        } else if (inlineValue) {
            return Stop(c, 2, Bad(fmt::format("{} takes no value", o->name)));
        }
        switch (o->opt) {
            case Opt::Scene:
                if (value.empty()) return Stop(c, 2, Bad("--scene needs a scene name"));
                c.app.startScene = value;
                break;
            case Opt::Size:
                if (!ReadSize(value, c.app.width, c.app.height))
                    return Stop(c, 2, Bad("--size wants WIDTHxHEIGHT, such as 1280x720"));
                break;
            case Opt::FullScreen:
                c.app.fullScreen = true;
                break;
            case Opt::Data:
                if (value.empty()) return Stop(c, 2, Bad("--data needs a folder"));
                c.data = value;
                break;
            case Opt::DatabaseUrl:
                // An empty value passes here and counts as not given, since main acts only on a
                // non-empty URL.
                c.databaseUrl = value;
                break;
            case Opt::Renderer:
                if (value != "auto" && value != "software" && value != "gpu")
                    return Stop(c, 2, Bad("--renderer wants auto, software or gpu"));
                c.app.renderer = AppOptions::RendererNamed(value);
                break;
            case Opt::QuitAfter: {
                auto n = PositiveNumber(value);
                if (!n) return Stop(c, 2, Bad("--quit-after-frames wants a whole number above 0"));
                c.app.quitAfterFrames = *n;
                break;
            }
            case Opt::Help:
                return Stop(c, 0, HelpText());
            case Opt::Version:
                return Stop(c, 0, VersionText());
        }
    }
    return c;
}

}  // namespace hellhand
