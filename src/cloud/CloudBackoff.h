#pragma once
// How long a request that keeps failing waits before it is sent again: 1 s
// after the first failure, then 2, 4, 8 ... up to a minute, each wait cut by
// up to a quarter at random (so many games do not come back at one moment).
// A refusal (401 or 403) is not tried again at all until the player asks.
// Against a server that fails every time this is at most seven requests in
// the first minute and one or two a minute after that.
#include <functional>

namespace hellhand {

class CloudBackoff {
  public:
    static constexpr double kFirstWait = 1;
    static constexpr double kLongestWait = 60;
    static constexpr double kJitter = 0.25;  // the part of a wait that chance may take off

    // A number in [0, 1) for each wait; a fresh random source unless a test
    // gives its own.
    std::function<double()> random;

    // A request failed at `now`; `refused` when trying again cannot help.
    void Failed(double now, bool refused);
    // A request succeeded: the next failure waits the first wait again.
    void Succeeded();
    // The player asked: the next request may go at once.
    void PlayerActed();

    // True when a request may be sent at `now`.
    bool Due(double now) const { return !waitsForPlayer_ && now >= nextAt_; }
    bool WaitsForPlayer() const { return waitsForPlayer_; }
    // Whole seconds until the next request, rounded up (0 when due).
    int SecondsLeft(double now) const;
    int Failures() const { return failures_; }
    // The wait after `failures` failures in a row, before jitter.
    static double WaitAfter(int failures);

  private:
    int failures_ = 0;
    double nextAt_ = 0;
    bool waitsForPlayer_ = false;
};

}  // namespace hellhand
