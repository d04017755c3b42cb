/*
 * Sorts logged error lines into expected and unexpected ones. Each living PlantedError registers
 * its own address in a shared state, and Note tests a line against those plants, keeping it for
 * Start's caller only if none matches and the watch is on. One mutex guards the list, the kept
 * lines and the match counts.
 */
#include "platform/services/ErrorWatch.h"

#include <algorithm>
#include <mutex>

namespace hellhand::platform {
namespace {
struct WatchState {
    std::mutex mutex;  // error lines may come from the sound device's thread
    bool watching = false;
    std::vector<std::string> unplanted;
    std::vector<PlantedError*> plants;
};
WatchState& W() {
    static WatchState w;
    return w;
}
}  // namespace

void ErrorWatch::Start() {
    std::lock_guard<std::mutex> lock(W().mutex);
    W().watching = true;
    W().unplanted.clear();
}

std::vector<std::string> ErrorWatch::Stop() {
    std::lock_guard<std::mutex> lock(W().mutex);
    W().watching = false;
    return std::move(W().unplanted);
}

std::vector<std::string> ErrorWatch::Unplanted() {
    std::lock_guard<std::mutex> lock(W().mutex);
    return W().unplanted;
}

void ErrorWatch::Note(const std::string& line) {
    auto& w = W();
    std::lock_guard<std::mutex> lock(w.mutex);
    bool planted = false;
    // There is no early exit: a line that contains the fragments of two plants counts for both.
    // Counting goes on even while the watch is off.
    for (PlantedError* p : w.plants)
        if (!p->fragment_.empty() && line.find(p->fragment_) != std::string::npos) {
            ++p->matched_;
            planted = true;
        }
    if (!planted && w.watching) w.unplanted.push_back(line);
}

PlantedError::PlantedError(std::string fragment) : fragment_(std::move(fragment)) {
    std::lock_guard<std::mutex> lock(W().mutex);
    W().plants.push_back(this);
}

PlantedError::~PlantedError() {
    std::lock_guard<std::mutex> lock(W().mutex);
    auto& plants = W().plants;
    plants.erase(std::remove(plants.begin(), plants.end(), this), plants.end());
}

int PlantedError::Matched() const {
    std::lock_guard<std::mutex> lock(W().mutex);
    return matched_;
}

}  // namespace hellhand::platform
