// When the local service stand-ins answer. A stand-in schedules each answer some seconds ahead on
// the timeline; once per frame the frame loop advances the timeline to the world's real time,
// and every answer that has fallen due runs, in due order, on the timeline's worker thread (the
// stand-ins' "network thread"). The advance waits until those answers have run, and answers they
// schedule that are already due run in the same advance, so a run is reproducible frame by frame
// and tests count delays in world seconds, never in wall-clock time.
//
// After() may be called from any thread; AdvanceTo() from one thread (the main thread).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/WorkerThread.h"

namespace sdk {

class StandInTimeline {
 public:
  // Runs `job` once the timeline has reached now + `seconds` (negative counts as 0). Inside a
  // running job, "now" is that job's due time, so chained delays add up exactly.
  void After(double seconds, std::function<void()> job);
  void AdvanceTo(double now);
  double now() const;
  // Jobs scheduled and not run yet.
  int pending() const;

 private:
  struct Job {
    double due = 0;
    uint64_t order = 0;
    std::function<void()> run;
  };

  bool AnyDue(double now) const;
  // Takes the earliest job due by `now` and moves the timeline to its due time.
  bool TakeNextDue(double now, Job& out);

  mutable std::mutex mutex_;
  double now_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<Job> jobs_;  // a min-heap on (due, order)
  eng::WorkerThread worker_;
};

}  // namespace sdk
