/*
 * Keeps one entry per outermost routine and resumes the innermost routine of its nest once the
 * wait recorded in the root's promise is due. Routine code may itself start or stop routines while
 * it is being resumed, so ending a nest that is on the stack is postponed through flags, which
 * ResumeEntry acts on when control returns. Dead entries keep their slot with an empty root until
 * Compact runs, so indexes stay valid during a pass.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;

const char* KindName(WaitKind kind) {
  switch (kind) {
    case WaitKind::NextFrame: return "next frame";
    case WaitKind::GameSeconds: return "game time";
    case WaitKind::RealSeconds: return "real time";
    case WaitKind::Condition: return "condition";
    case WaitKind::EndOfFrame: return "end of frame";
    case WaitKind::None: break;
  }
  return "nothing";
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { KillAll(); }

void RoutineScheduler::KillAll() {
  for (auto& e : entries_) Kill(e);
  entries_.clear();
  hasDead_ = false;
}

// Runs the routine at once up to its first wait, so one that ends without waiting gives an empty
// id.
RoutineId RoutineScheduler::Start(Component* owner, Routine routine, int64_t frame) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Routine::promise_type& p = h.promise();
  p.wait = &p.ownWait;
  p.ownWait.leaf = h;
  p.ownWait.sinceFrame = frame;
  uint64_t id = nextId_++;
  entries_.push_back({h, owner, id, false});
  ResumeEntry(entries_.size() - 1);
  return IsRunning(RoutineId{id}) ? RoutineId{id} : RoutineId{};
}

void RoutineScheduler::ResumeEntry(size_t index) {
  uint64_t id = entries_[index].id;
  Routine::Handle root = entries_[index].root;
  resuming_.push_back(id);
  root.promise().ownWait.kind = WaitKind::None;
  root.promise().ownWait.leaf.resume();
  resuming_.pop_back();
  // The vector may have grown while the routine ran; find the entry again by position.
  Entry& e = entries_[index];
  if (e.stopRequested || root.done()) {
    Kill(e);
    return;
  }
  if (e.cutRequested) CutMarkedNested(e);
}

// Walks from the leaf up through the parents and stops short of the root, which StopAll judges by
// the entry's owner instead.
bool RoutineScheduler::MarkNestedOf(const Entry& e, const Object* owner) {
  bool marked = false;
  for (Routine::Handle h = e.root.promise().ownWait.leaf; h && h != e.root; h = h.promise().parent) {
    if (h.promise().owner != owner) continue;
    h.promise().ownerStopped = true;
    marked = true;
  }
  return marked;
}

// The walk goes outwards, so the last marked routine found is the outermost. If A awaits B, B
// awaits C and both B and C are marked, destroying B takes C with it and A goes on in the next
// frame.
void RoutineScheduler::CutMarkedNested(Entry& e) {
  e.cutRequested = false;
  Routine::Handle outermost;
  for (Routine::Handle h = e.root.promise().ownWait.leaf; h && h != e.root; h = h.promise().parent)
    if (h.promise().ownerStopped) outermost = h;
  // The marked routine may have ended by itself before the nest reached its next wait.
  if (!outermost) return;
  Routine::Handle parent = outermost.promise().parent;
  // The awaiting frame's Routine must give up its handle first, or its destructor would destroy
  // the same frame again.
  outermost.promise().holder->Release();
  outermost.destroy();  // and, through their handles in its frame, the routines it awaits
  Routine::WaitState& w = e.root.promise().ownWait;
  w.kind = WaitKind::NextFrame;
  w.sinceFrame = detail::CurrentFrame();
  w.condition = nullptr;
  w.leaf = parent;
}

void RoutineScheduler::Kill(Entry& e) {
  if (!e.root) return;
  e.root.destroy();
  e.root = {};
  hasDead_ = true;
}

// A coroutine must not be destroyed while it is executing, so one on the stack is only flagged
// here and killed by ResumeEntry.
void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e.id != id.value || !e.root) continue;
    if (IsResuming(e.id)) e.stopRequested = true;
    else Kill(e);
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_) {
    if (!e.root) continue;
    if (e.owner == owner) {
      if (IsResuming(e.id)) e.stopRequested = true;
      else Kill(e);
    } else if (MarkNestedOf(e, owner)) {
      // A routine on the stack is cut once it has reached its next wait.
      if (IsResuming(e.id)) e.cutRequested = true;
      else CutMarkedNested(e);
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id.value && e.root && !e.stopRequested; });
}

int RoutineScheduler::Count() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const Entry& e) { return e.root && !e.stopRequested; }));
}

bool RoutineScheduler::IsDue(const Routine::WaitState& w, int64_t frame, double gameTime,
                             double realTime) const {
  // A wait begun in frame 10 is first looked at in frame 11, which limits a routine to one step
  // per pass.
  if (w.sinceFrame >= frame) return false;
  switch (w.kind) {
    case WaitKind::NextFrame: return true;
    // The epsilon absorbs rounding: with a deadline of 0.5, a clock at 0.4999995 already counts as
    // due.
    case WaitKind::GameSeconds: return gameTime + kTimeEpsilon >= w.until;
    case WaitKind::RealSeconds: return realTime + kTimeEpsilon >= w.until;
    case WaitKind::Condition: return w.condition();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::ResumeDue(int64_t frame, double gameTime, double realTime) {
  // Routines started during this pass are appended and are not due before the next frame.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].root || entries_[i].stopRequested) continue;
    if (IsDue(entries_[i].root.promise().ownWait, frame, gameTime, realTime)) ResumeEntry(i);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame(int64_t frame) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].root || entries_[i].stopRequested) continue;
    const auto& w = entries_[i].root.promise().ownWait;
    // Unlike IsDue, this accepts a wait begun in the same frame. The loop visits an index once, so
    // a routine that waits for the end of the frame again stays suspended until the next call.
    if (w.kind == WaitKind::EndOfFrame && w.sinceFrame <= frame) ResumeEntry(i);
  }
  Compact();
}

bool RoutineScheduler::IsResuming(uint64_t id) const {
  return std::find(resuming_.begin(), resuming_.end(), id) != resuming_.end();
}

void RoutineScheduler::Compact() {
  // Erasing shifts later entries, which would invalidate the index a ResumeEntry still on the
  // stack is holding; hasDead_ stays set for a later pass.
  if (!hasDead_ || !resuming_.empty()) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.root; }),
                 entries_.end());
  hasDead_ = false;
}

// Nested routines share the root's wait state, so the kind shown is the innermost routine's; an
// entry being resumed shows "nothing".
std::vector<std::string> RoutineScheduler::Describe() const {
  std::vector<std::string> lines;
  for (const auto& e : entries_) {
    if (!e.root) continue;
    const auto& w = e.root.promise().ownWait;
    std::string owner = e.owner && e.owner->gameObject() ? e.owner->gameObject()->name() : "?";
    lines.push_back("#" + std::to_string(e.id) + " on '" + owner + "' waits for " + KindName(w.kind));
  }
  return lines;
}

}  // namespace eng
