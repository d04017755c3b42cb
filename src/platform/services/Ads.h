#pragma once
// Advertising: rewarded ("rewardedVideo") and interstitial ("video") placements.
// Game code talks to Ads(); desktop has NoAdvertising, tests install a
// SimulatedAdvertising. Notifications reach listeners on the frame thread only,
// from DeliverPending(), which the frame loop calls at the start of a frame.
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace hellhand::platform {

// Values are the SDK's: Failed 0, Skipped 1, Finished 2.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdvertisingListener {
  public:
    virtual ~AdvertisingListener() = default;
    virtual void OnUnityAdsReady(const std::string& placementId);
    virtual void OnUnityAdsDidError(const std::string& message);
    virtual void OnUnityAdsDidStart(const std::string& placementId);
    virtual void OnUnityAdsDidFinish(const std::string& placementId, ShowResult result);
};

class Advertising {
  public:
    virtual ~Advertising() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual void Show(const std::string& placementId) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual bool IsSupported() const = 0;
    // Hands queued notifications to the listeners; the frame loop calls it.
    virtual void DeliverPending() {}

    // A listener registered twice is kept once; removing an unknown one is a no-op.
    // Removing (or adding) listeners from inside a notification is safe.
    void AddListener(AdvertisingListener* listener);
    void RemoveListener(AdvertisingListener* listener);
    const std::vector<AdvertisingListener*>& Listeners() const { return listeners_; }

  protected:
    void NotifyReady(const std::string& placementId);
    void NotifyError(const std::string& message);
    void NotifyStart(const std::string& placementId);
    void NotifyFinish(const std::string& placementId, ShowResult result);

  private:
    template <class F>
    void ForEachListener(F&& f);
    std::vector<AdvertisingListener*> listeners_;
};

// Desktop: nothing is ever ready; Show only logs.
class NoAdvertising : public Advertising {
  public:
    void Initialize(const std::string& gameId, bool testMode) override;
    void Show(const std::string& placementId) override;
    bool IsReady(const std::string& placementId) const override;
    bool IsSupported() const override { return false; }
};

// Tests: readiness and results are scripted; every notification is queued and
// reaches the listeners in order on DeliverPending().
class SimulatedAdvertising : public Advertising {
  public:
    void Initialize(const std::string& gameId, bool testMode) override;
    // Ready placements can be shown. Becoming ready (after Initialize) queues a
    // ready notification, as the SDK does.
    void Show(const std::string& placementId) override;
    bool IsReady(const std::string& placementId) const override;
    bool IsSupported() const override { return true; }
    void DeliverPending() override;

    void SetReady(const std::string& placementId, bool ready);
    // Result of the next Show of that placement (default Finished).
    void SetNextResult(const std::string& placementId, ShowResult result);
    // Queues an SDK error notification.
    void ScriptError(const std::string& message);

    bool Initialized() const { return initialized_; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }
    const std::vector<std::string>& ShownPlacements() const { return shown_; }
    size_t PendingCount() const { return pending_.size(); }

  private:
    struct Pending {
        enum class Kind { Ready, Error, Start, Finish } kind;
        std::string text;
        ShowResult result = ShowResult::Failed;
    };
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::map<std::string, bool> ready_;
    std::map<std::string, std::deque<ShowResult>> results_;
    std::vector<std::string> shown_;
    std::deque<Pending> pending_;
};

// The process-wide advertising service (NoAdvertising until one is set).
Advertising& Ads();
// Tests (and a phone backend) install their own; nullptr restores the default.
// The caller keeps ownership and must reset it before destroying the object.
void SetAds(Advertising* ads);

}  // namespace hellhand::platform
