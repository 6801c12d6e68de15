// Runs the world's timed routines: starts them, resumes those whose wait is over, and destroys
// them without resuming when they are stopped. Routines resume in the order they were started.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs `routine` up to its first wait; an empty id when it ended without waiting.
  RoutineId Start(Component* owner, Routine routine, int64_t frame);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  void KillAll();
  bool IsRunning(RoutineId id) const;
  int Count() const;

  // Resumes routines waiting on frames, game or real seconds and conditions (step 4).
  void ResumeDue(int64_t frame, double gameTime, double realTime);
  // Resumes routines waiting for the end of this frame (step 7).
  void ResumeEndOfFrame(int64_t frame);

  // One line per running routine: its owner's object and what it waits on.
  std::vector<std::string> Describe() const;

 private:
  struct Entry {
    Routine::Handle root;
    const Component* owner;
    uint64_t id;
    bool stopRequested;
    bool cutRequested = false;  // a nested routine's owner stopped while this one ran
  };

  bool IsDue(const Routine::WaitState& w, int64_t frame, double gameTime, double realTime) const;
  void ResumeEntry(size_t index);
  void Kill(Entry& e);
  // Marks the nested routines of `e` that belong to `owner`; true when there are any.
  static bool MarkNestedOf(const Entry& e, const Object* owner);
  // Ends the outermost marked nested routine of `e`; its parent goes on in the next frame.
  static void CutMarkedNested(Entry& e);
  void Compact();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  bool IsResuming(uint64_t id) const;

  std::vector<uint64_t> resuming_;  // routines whose code is on the stack, outermost first
  bool hasDead_ = false;
};

}  // namespace eng
