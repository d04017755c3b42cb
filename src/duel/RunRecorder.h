#pragma once
// Gathers what a duel does for the records of its run (world/RunRecords.h):
// every hand's result, the stakes, the blows, the drinks and the legendaries
// that fired, heard from the duel's own events. The run under way is written
// with the duel's own writes (its opening, its ending, giving up), in the
// same transaction: the opening marks the level as being fought, the ending
// adds the duel's figures and the level as it ended.
#include "duel/DuelEvents.h"
#include "world/RunRecords.h"

namespace hellhand {

class DuelRun;

class RunRecorder {
  public:
    // Every event of the duel, in order, with the run it is fought in.
    void Hear(const DuelEvent& e, const DuelRun& run);

    // What the duel has gathered since it opened (not yet written).
    const RunFigures& Duel() const { return duel_; }

  private:
    void Opened(const duel_event::Opened& o, const DuelRun& run);
    void Hand(const duel_event::HandDecided& d);
    void Ended(const duel_event::DuelEnded& e, const DuelRun& run);

    bool open_ = false;
    RunRecord::Kind kind_ = RunRecord::Kind::Campaign;
    RunFigures duel_;
    int enemyHp_ = 0;  // as last told: what falls from it is damage dealt
};

}  // namespace hellhand
