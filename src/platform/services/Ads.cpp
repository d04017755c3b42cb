/*
 * Keeps a list of listeners and passes them ad notifications from whichever service is installed.
 * The simulated service never calls a listener while Initialize, SetReady, ScriptError or Show
 * runs: these put entries in one queue, and DeliverPending empties it in order through the Notify
 * methods. Those all go through ForEachListener. A fallback service that only logs answers until
 * SetAds installs another.
 */
#include "platform/services/Ads.h"

#include <algorithm>

#include "platform/services/Log.h"

namespace hellhand::platform {

// The empty bodies let a listener override only the notifications it wants.
void AdvertisingListener::OnUnityAdsReady(const std::string&) {}
void AdvertisingListener::OnUnityAdsDidError(const std::string&) {}
void AdvertisingListener::OnUnityAdsDidStart(const std::string&) {}
void AdvertisingListener::OnUnityAdsDidFinish(const std::string&, ShowResult) {}

void Advertising::AddListener(AdvertisingListener* listener) {
    // Null is kept out because ForEachListener dereferences every entry.
    if (!listener) return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Advertising::RemoveListener(AdvertisingListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Iterates over a snapshot and skips listeners removed by an earlier call, so a
// listener may unregister itself (or another) from inside a notification.
template <class F>
void Advertising::ForEachListener(F&& f) {
    // A listener added during the loop is not in the copy, so it first hears the next
    // notification.
    const std::vector<AdvertisingListener*> snapshot = listeners_;
    for (AdvertisingListener* l : snapshot) {
        // The pointer is looked up before it is used, since an earlier listener may have removed
        // this one and destroyed it.
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
        f(*l);
    }
}

void Advertising::NotifyReady(const std::string& placementId) {
    ForEachListener([&](AdvertisingListener& l) { l.OnUnityAdsReady(placementId); });
}
void Advertising::NotifyError(const std::string& message) {
    ForEachListener([&](AdvertisingListener& l) { l.OnUnityAdsDidError(message); });
}
void Advertising::NotifyStart(const std::string& placementId) {
    ForEachListener([&](AdvertisingListener& l) { l.OnUnityAdsDidStart(placementId); });
}
void Advertising::NotifyFinish(const std::string& placementId, ShowResult result) {
    ForEachListener([&](AdvertisingListener& l) { l.OnUnityAdsDidFinish(placementId, result); });
}

void NoAdvertising::Initialize(const std::string&, bool) {
    Log::Info("Advertising is not available on this platform");
}

void NoAdvertising::Show(const std::string& placementId) {
    Log::Info("Advertising is not available on this platform; not showing " + placementId);
}

bool NoAdvertising::IsReady(const std::string&) const {
    return false;
}

void SimulatedAdvertising::Initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    // A repeated call still replaces the game id and test mode, but does not announce the ready
    // placements again.
    if (initialized_) return;
    initialized_ = true;
    // Placements made ready before initialisation queued nothing at the time, so they are
    // announced here, in order of name.
    for (const auto& [placement, ready] : ready_)
        if (ready) pending_.push_back({Pending::Kind::Ready, placement});
}

bool SimulatedAdvertising::IsReady(const std::string& placementId) const {
    if (!initialized_) return false;
    auto it = ready_.find(placementId);
    return it != ready_.end() && it->second;
}

void SimulatedAdvertising::SetReady(const std::string& placementId, bool ready) {
    // An unknown placement is created as false, so its first true counts as a change. Only a
    // change from false to true is announced: true, true, false, true after Initialize queues two
    // notifications.
    bool was = ready_[placementId];
    ready_[placementId] = ready;
    if (ready && !was && initialized_) pending_.push_back({Pending::Kind::Ready, placementId});
}

void SimulatedAdvertising::SetNextResult(const std::string& placementId, ShowResult result) {
    // Results queue up per placement. With Skipped then Failed scripted, three successful shows
    // end in Skipped, Failed and Finished.
    results_[placementId].push_back(result);
}

void SimulatedAdvertising::ScriptError(const std::string& message) {
    pending_.push_back({Pending::Kind::Error, message});
}

void SimulatedAdvertising::Show(const std::string& placementId) {
    // Recorded before the readiness check, so refused attempts are listed too.
    shown_.push_back(placementId);
    if (!IsReady(placementId)) {
        std::string why = initialized_ ? "Placement " + placementId + " is not ready"
                                       : "Advertising is not initialized";
        pending_.push_back({Pending::Kind::Error, why});
        // A refused show still gets a Finish, without a Start, so a caller waiting for the end is
        // answered. It leaves the scripted results untouched for the next show that succeeds.
        pending_.push_back({Pending::Kind::Finish, placementId, ShowResult::Failed});
        return;
    }
    ShowResult result = ShowResult::Finished;
    auto it = results_.find(placementId);
    if (it != results_.end() && !it->second.empty()) {
        result = it->second.front();
        it->second.pop_front();
    }
    // Readiness is not cleared by showing; the placement stays ready until SetReady says
    // otherwise.
    pending_.push_back({Pending::Kind::Start, placementId});
    pending_.push_back({Pending::Kind::Finish, placementId, result});
}

void SimulatedAdvertising::DeliverPending() {
    // Only what was queued before this call goes out now; notifications queued by
    // a listener (say, it shows another ad) wait for the next frame.
    std::deque<Pending> batch;
    // Swapping leaves pending_ empty, so listeners can add to it without disturbing the loop over
    // the batch.
    batch.swap(pending_);
    for (const Pending& p : batch) {
        switch (p.kind) {
            case Pending::Kind::Ready:
                NotifyReady(p.text);
                break;
            case Pending::Kind::Error:
                NotifyError(p.text);
                break;
            case Pending::Kind::Start:
                NotifyStart(p.text);
                break;
            case Pending::Kind::Finish:
                NotifyFinish(p.text, p.result);
                break;
        }
    }
}

namespace {
// Returns a reference so that Ads and SetAds read and write the same pointer, which is null until
// a service is set.
Advertising*& CurrentAds() {
    static Advertising* current = nullptr;
    return current;
}
}  // namespace

Advertising& Ads() {
    static NoAdvertising none;
    Advertising* a = CurrentAds();
    return a ? *a : none;
}

// Listeners belong to the service they were added to, so they do not move to the new one.
void SetAds(Advertising* ads) {
    CurrentAds() = ads;
}

}  // namespace hellhand::platform
