// hellhand-driver: runs the game's scenes without a window from a script.
//
//   hellhand-driver [--data DIR] [--seed N] [--size WxH] [--database-url URL]
//                   [--frame-limit SECONDS] [SCRIPT | -]
//
// A frame that runs longer than the limit (10 s unless given) ends the script
// with the frame watchdog's line: the scene and the step it hung in.
//
//   hellhand-driver --soak SECONDS_PER_SCENE [--seed N] [--data DIR]
//
// plays every scene with seeded random input instead of a script (Soak.cpp).
//
// --rich-profile stores, before the script, a profile with something in every
// list (RichProfile.h: items worn and in the bags, charms, potions, keys, a
// finished achievement); a store that holds a profile already is refused.
// The kill trials start from it.
//
// While a cloud request is under way, each frame waits up to a frame's time
// for the network, so `wait` gives real answers real time to arrive.
//
// The commands are those of platform/headless/ScriptRunner.h (see the README),
// and `deck CARD...`: the next deck the duel builds deals these cards first, in
// order (cards by name, suit + rank as the duel names them: kupaA, maca10,
// sinek7, karoK; kupa hearts, maca spades, sinek clubs, karo diamonds). Each
// `deck` line stacks one more deck; later decks are shuffled as ever. A failed
// step prints the line and what was seen, and the exit status is 1; so does an
// error line that no `expect-error` of the script planted.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "RichProfile.h"
#include "Soak.h"
#include "app/Scenes.h"
#include "cloud/DatabaseHandler.h"
#include "duel/Deste.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FrameWatch.h"
#include "platform/services/DataFolder.h"
#include "platform/services/ErrorWatch.h"
#include "platform/services/Http.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/GameOptions.h"
#include "progress/UserSave.h"

namespace {
int Usage() {
    std::cerr << "usage: hellhand-driver [--data DIR] [--seed N] [--size WxH] [--database-url URL] "
                 "[--frame-limit SECONDS] [--trace-commits FILE]\n"
                 "       [--kill-before-commit N | --kill-inside-commit N] [--rich-profile] "
                 "[SCRIPT | -]\n"
                 "       hellhand-driver --soak SECONDS_PER_SCENE [--seed N] [--data DIR] ...\n";
    return 2;
}

// `deck CARD...`: one stacked deck. False (with the reason) on a card the deck has not.
bool StackDeck(const std::string& args, std::string& error) {
    // Ids follow the deck's fixed construction order (Deste::DesteYap); building a
    // Deste here would draw its shuffle from the seeded random source.
    static const char* const tip[] = {"kupa", "maca", "sinek", "karo"};
    static const char* const rakam[] = {"K", "Q", "J", "10", "9", "8", "7",
                                        "6", "5", "4", "3",  "2", "A"};
    std::vector<int> ids;
    std::istringstream in(args);
    for (std::string card; in >> card;) {
        int id = 0;
        for (int s = 0; s < 4 && !id; ++s)
            for (int r = 0; r < 13 && !id; ++r)
                if (std::string(tip[s]) + rakam[r] == card) id = s * 13 + r + 1;
        if (!id) {
            error =
                "no card named '" + card + "' (suit kupa, maca, sinek or karo, then K Q J 10..2 A)";
            return false;
        }
        ids.push_back(id);
    }
    hellhand::Deste::StackNextDecks({ids});
    return true;
}

bool RunScript(hellhand::platform::ScriptRunner& runner, std::istream& in, std::string& error) {
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const auto at = line.find_first_not_of(" \t");
        if (at != std::string::npos && line.compare(at, 5, "deck ") == 0) {
            if (!StackDeck(line.substr(at + 5), error)) {
                error = "line " + std::to_string(lineNo) + ": " + error + "\n    " + line;
                return false;
            }
            continue;
        }
        if (!runner.Step(lineNo, line)) {
            error = runner.Error();
            return false;
        }
    }
    if (!runner.Finish()) {
        error = runner.Error();
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace hellhand::platform;
    ErrorWatch::Start();
    std::string script = "-", data;
    long long seed = -1;
    int w = 1080, h = 1920;
    float frameLimit = HeadlessRunner::kFrameLimitSeconds;
    float soakSeconds = 0;
    // The kill trials: the process ends by SIGKILL at this durable write of
    // the store (before it, or with its group written but not committed),
    // and every write can be traced to a file, one line each.
    int killAt = 0;
    bool killInside = false;
    std::string traceCommits;
    bool databaseGiven = false, richProfile = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtoll(argv[++i], &end, 10);
            if (!end || *end || seed < 0) return Usage();
        } else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 ||
                h > 8192)
                return Usage();
        } else if (a == "--soak" && i + 1 < argc) {
            char* end = nullptr;
            soakSeconds = std::strtof(argv[++i], &end);
            if (!end || *end || !(soakSeconds > 0) || soakSeconds > 1e6f) return Usage();
        } else if ((a == "--kill-before-commit" || a == "--kill-inside-commit") && i + 1 < argc) {
            killAt = std::atoi(argv[++i]);
            killInside = a == "--kill-inside-commit";
            if (killAt <= 0) return Usage();
        } else if (a == "--rich-profile") {
            richProfile = true;
        } else if (a == "--trace-commits" && i + 1 < argc) {
            traceCommits = argv[++i];
        } else if (a == "--frame-limit" && i + 1 < argc) {
            char* end = nullptr;
            frameLimit = std::strtof(argv[++i], &end);
            if (!end || *end || !(frameLimit > 0)) return Usage();
        } else if (a == "--database-url" && i + 1 < argc) {
            if (!hellhand::DatabaseHandler::SetDatabaseURL(argv[++i])) return Usage();
            databaseGiven = true;
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            return Usage();
        } else {
            script = a;
        }
    }
    std::string soakFolder;
    if (soakSeconds > 0) {
        // A soak plays on a store of its own unless given one, and asks a
        // closed port for the cloud: its failures are the soak's own doing.
        if (data.empty()) {
            char tmpl[] = "/tmp/hellhand-soak-XXXXXX";
            if (!mkdtemp(tmpl)) return 2;
            data = soakFolder = tmpl;
        }
        if (!databaseGiven) hellhand::DatabaseHandler::SetDatabaseURL("http://127.0.0.1:9/");
        if (seed < 0)
            seed = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count() %
                   1000000;
    }
    if (!data.empty()) {
        if (!MakeFolders(data)) {
            std::cerr << "hellhand-driver: cannot create the data folder " << data << "\n";
            return 2;
        }
        // The driver plays by the game's rule: one game per data folder.
        const FolderLock lock = LockDataFolder(data);
        if (lock.state == FolderLock::State::InUse) {
            std::cerr << "hellhand-driver: " << lock.message << "\n";
            return 1;
        }
        SetDataFolder(data);
        Log::OpenFile(DataFolder() + "hellhand.log");
        if (lock.state == FolderLock::State::Failed) Log::Error("data folder: " + lock.message);
        OpenDefaultPreferences();
    }
    // A frame that does not come back fails the script with its name.
    frame_watch::Start(frameLimit, frame_watch::OnHang::Exit, "hellhand-driver: ");
    if (killAt > 0 || !traceCommits.empty()) {
        static std::FILE* trace =
            traceCommits.empty() ? nullptr : std::fopen(traceCommits.c_str(), "w");
        SqlitePreferences::SetCommitHook(
            [killAt, killInside](int n, bool inside, const std::vector<std::string>& keys) {
                if (trace && !inside) {
                    // The write's number, its keys and the scene it was made in.
                    std::fprintf(trace, "%d", n);
                    for (const auto& k : keys) std::fprintf(trace, " %s", k.c_str());
                    std::fprintf(trace, " @%s\n", Engine::Get().ActiveSceneName().c_str());
                    std::fflush(trace);
                }
                if (n == killAt && inside == killInside) std::raise(SIGKILL);
            });
    }
    if (seed >= 0) Rng().Seed(static_cast<std::uint64_t>(seed));
    hellhand::RegisterScenes();
    Engine::Get().AddFrameStartHook([] {
        if (Http().InFlight() > 0) Http().WaitForActivity(16);
    });

    if (soakSeconds > 0) {
        ErrorWatch::Stop();  // the soak judges its own error lines, step by step
        hellhand::GameOptions::LoadAndApply();
        const int status = hellhand::soak::Run(static_cast<std::uint64_t>(seed), soakSeconds);
        if (status == 0 && !soakFolder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(soakFolder, ec);
        } else if (status != 0) {
            std::cerr << "hellhand-driver: the soak's data folder is kept: " << data << "\n";
        }
        return status;
    }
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
    ScriptRunner runner;
    if (richProfile) {
        if (hellhand::UserSave::GetSave()) {
            std::cerr << "hellhand-driver: --rich-profile: the store holds a profile already\n";
            return 2;
        }
        hellhand::driver::StoreRichProfile("Dante");
    }
    hellhand::GameOptions::LoadAndApply();  // as the game does at its start (after the runner's
                                            // engine reset)
    runner.screenWidth = w;
    runner.screenHeight = h;
    std::string error;
    if (!RunScript(runner, *in, error)) {
        std::cerr << "hellhand-driver: " << error << "\n";
        return 1;
    }
    // Lines logged outside the script's steps (opening the data folder) count too.
    if (const auto unplanted = ErrorWatch::Stop(); !unplanted.empty()) {
        for (const std::string& line : unplanted)
            std::cerr << "hellhand-driver: an error line no expect-error planted: " << line << "\n";
        return 1;
    }
    std::cout << "hellhand-driver: " << runner.StepsRun() << " steps passed\n";
    return 0;
}
