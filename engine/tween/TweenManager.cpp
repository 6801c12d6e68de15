// The tween pool, the frame pass, playback of tweens and sequence timelines, and killing.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng::tween {

using detail::FromMode;
using detail::kNoParent;
using detail::SequenceTimeline;
using detail::TweenSlot;

namespace {
// Times this close to the end count as the end, as for timed routines.
constexpr double kTimeEpsilon = 1e-6;

// One world, and so one manager, exists at a time.
TweenManager* g_live = nullptr;
// Raised before use, so the first manager gets 1 and a handle kept from an earlier world does not
// match the live manager.
uint32_t g_lastSerial = 0;

void Refuse(const char* why) { Log::Error(std::string("tween: cannot add to the sequence: ") + why); }
}  // namespace

TweenManager::TweenManager(World& world) : world_(world), serial_(++g_lastSerial) {
  g_live = this;
  world_.AddSystem(this);
}

TweenManager::~TweenManager() {
  world_.RemoveSystem(this);
  // A manager made after this one may have taken the place already, and must keep it.
  if (g_live == this) g_live = nullptr;
}

TweenManager* TweenManager::Of(TweenId id) {
  return g_live && id.manager == g_live->serial_ ? g_live : nullptr;
}

int TweenManager::Count() const {
  // Until the next frame pass tidies it, running_ can still hold killed tweens and ones moved into
  // a sequence, so both are filtered out here.
  return static_cast<int>(std::count_if(running_.begin(), running_.end(), [this](const Running& r) {
    return Alive(r.slot, r.generation) && slot(r.slot).parent == kNoParent;
  }));
}

// --- the frame pass ---------------------------------------------------------------------------

void TweenManager::OnAfterUpdate() {
  const Time& time = world_.time();
  const int64_t frame = time.frameCount();
  {
    Busy busy(*this);
    const size_t count = running_.size();  // tweens made by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
      // A copy, because a callback run by Advance may add a tween and make running_ reallocate.
      const Running r = running_[i];
      if (!Alive(r.slot, r.generation)) continue;
      TweenSlot& s = slot(r.slot);
      // A nested tween is moved by its sequence. A tween made in frame 10, even before this pass,
      // is skipped in frame 10 and first advances in frame 11.
      if (s.parent != kNoParent || s.sinceFrame >= frame) continue;
      // Tested before the paused check, so a paused tween whose object is gone is ended too,
      // without onKill.
      if (!BindingsAlive(r.slot)) {
        MarkKilled(r.slot, false);
        continue;
      }
      if (s.paused || s.completed) continue;
      Advance(r.slot, s.realTime ? time.unscaledDeltaTime() : time.deltaTime());
    }
  }
  if (runningChanged_) {
    // Dropping entries inside the loop above would shift the indices it walks by. Busy has closed
    // by now and may have freed slots, but their entries still fail the Alive test.
    std::erase_if(running_, [this](const Running& r) {
      return !Alive(r.slot, r.generation) || slot(r.slot).parent != kNoParent;
    });
    runningChanged_ = false;
  }
}

void TweenManager::Advance(uint32_t index, double seconds) {
  Goto(index, slot(index).position + seconds);
  KillIfDone(index);
}

void TweenManager::KillIfDone(uint32_t index) {
  const TweenSlot& s = slot(index);
  // Read after the callbacks have run: a tween that its own onComplete restarted is no longer
  // completed and lives on. Nested tweens are left to their sequence, which may still loop or go
  // back over them.
  if (s.alive && s.completed && s.autoKill && s.parent == kNoParent) MarkKilled(index, true);
}

// --- pool ---------------------------------------------------------------------------------------

TweenId TweenManager::Add(detail::Driver driver, float duration, Object* target, Ease ease) {
  const uint32_t index = NewSlot();
  TweenSlot& s = slot(index);
  s.alive = true;
  s.duration = std::max(0.0f, duration);
  s.ease = ease;
  s.driver = std::move(driver);
  s.sinceFrame = world_.time().frameCount();
  if (target) {
    s.hasTarget = true;
    s.target = target;
  }
  running_.push_back({index, s.generation});
  return {serial_, index, s.generation};
}

uint32_t TweenManager::NewSlot() {
  // Freed slots are used first; a page is added when the count reaches a multiple of 256. Index
  // 300 is entry 44 of page 1. Growing pages_ moves the page pointers but not the slots, so
  // references to slots held across callbacks stay valid.
  if (!free_.empty()) {
    uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  if (slotCount_ % kPageSize == 0) pages_.push_back(std::make_unique<TweenSlot[]>(kPageSize));
  return slotCount_++;
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
  const TweenSlot& s = slot(index);
  return s.alive && s.generation == generation;
}

bool TweenManager::BindingsAlive(uint32_t index) {
  const TweenSlot& s = slot(index);
  // The has-flags tell a tween that was never bound from one whose object is gone, as the
  // reference is empty in both cases.
  if ((s.hasTarget && !s.target) || (s.hasLink && !s.link)) return false;
  const SequenceTimeline* timeline = s.timeline();
  // Goes down through nested sequences, so one lost target ends the whole outermost sequence.
  return !timeline || std::all_of(timeline->tweens.begin(), timeline->tweens.end(),
                                  [this](const auto& entry) { return BindingsAlive(entry.slot); });
}

TweenSlot* TweenManager::Find(TweenId id) {
  // The range test must come before Alive, which indexes the pages without checking.
  if (id.manager != serial_ || id.slot >= slotCount_ || !Alive(id.slot, id.generation)) return nullptr;
  TweenSlot& s = slot(id.slot);
  if (BindingsAlive(id.slot)) return &s;
  // A nested tween is not killed on its own, which would leave a dead entry in the timeline; the
  // frame pass ends the outermost sequence instead.
  if (s.parent == kNoParent) {
    Busy busy(*this);
    MarkKilled(id.slot, false);
  }
  return nullptr;
}

TweenSlot* TweenManager::FindTopLevel(TweenId id, const char* operation) {
  TweenSlot* s = Find(id);
  // The timeline sets a nested tween's position, so moving it directly would put the two out of
  // step.
  if (s && s->parent != kNoParent) {
    Log::Error(std::string("tween: ") + operation +
               " on a tween inside a sequence; control the sequence instead");
    return nullptr;
  }
  return s;
}

void TweenManager::MarkKilled(uint32_t index, bool callbacks) {
  TweenSlot& s = slot(index);
  if (!s.alive) return;
  // Cleared before any onKill runs, so a callback that kills the same tween again returns at the
  // test above. The caller must hold a Busy: the slot is merely queued here, and is freed when the
  // last Busy closes.
  s.alive = false;
  killed_.push_back(index);
  runningChanged_ = true;
  if (const SequenceTimeline* timeline = s.timeline())
    for (const auto& entry : timeline->tweens) MarkKilled(entry.slot, callbacks);
  if (callbacks) Fire(index, &TweenSlot::onKill);
}

void TweenManager::FreeKilled() {
  while (!killed_.empty()) {
    uint32_t index = killed_.back();
    killed_.pop_back();
    TweenSlot& s = slot(index);
    // The raised generation makes old handles and running_ entries fail Alive once the slot is
    // reused. Zero is skipped on overflow: 4294967295 is followed by 1.
    uint32_t next = s.generation + 1;
    s = TweenSlot{};
    s.generation = next == 0 ? 1 : next;
    free_.push_back(index);
  }
}

void TweenManager::Fire(uint32_t index, std::function<void()> TweenSlot::*callback) {
  TweenSlot& s = slot(index);
  if (s.*callback) Call(s, callback);
}

void TweenManager::Call(TweenSlot& s, std::function<void()> TweenSlot::*callback) {
  // Run from a local, so the callback may replace itself or kill its own tween.
  std::function<void()> call = std::move(s.*callback);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly for the test
  // after the call. While the callback runs the field is empty, so moving the tween from inside it
  // does not fire it again.
  s.*callback = nullptr;
  call();
  if (!(s.*callback)) s.*callback = std::move(call);
}

// --- control ------------------------------------------------------------------------------------

void TweenManager::Play(TweenId id) {
  // Clears just the flag: a completed tween stays put, as the frame pass skips it until a rewind
  // clears completed.
  if (TweenSlot* s = FindTopLevel(id, "Play")) s->paused = false;
}

void TweenManager::Pause(TweenId id) {
  if (TweenSlot* s = FindTopLevel(id, "Pause")) s->paused = true;
}

void TweenManager::Rewind(TweenId id) {
  Busy busy(*this);
  if (!FindTopLevel(id, "Rewind")) return;
  RewindSlot(id.slot);
  slot(id.slot).paused = true;
}

void TweenManager::Restart(TweenId id) {
  Busy busy(*this);
  if (!FindTopLevel(id, "Restart")) return;
  RewindSlot(id.slot);
  slot(id.slot).paused = false;
}

void TweenManager::Complete(TweenId id) {
  Busy busy(*this);
  TweenSlot* s = FindTopLevel(id, "Complete");
  // An endless tween has no end to go to. For the others, Goto runs the usual path, so a tween
  // that has not begun is started first and onStart, onUpdate and onComplete fire.
  if (!s || s->loops < 0 || s->completed) return;
  Goto(id.slot, s->TotalLength());
  KillIfDone(id.slot);
}

void TweenManager::Kill(TweenId id, bool complete) {
  Busy busy(*this);
  if (!FindTopLevel(id, "Kill")) return;
  // Completing may already have auto-killed the tween. MarkKilled then returns early, so onKill
  // fires once, and the Busy above keeps the slot from being reused in between.
  if (complete) Complete(id);
  MarkKilled(id.slot, true);
}

template <class V>
void TweenManager::StartFrom(TweenId id, const V* start) {
  Busy busy(*this);
  TweenSlot* s = Find(id);
  if (!s) return;
  if (s->started) {
    Log::Error("tween: From must be set before the tween starts");
    return;
  }
  const bool relative = s->relative;
  // The mode tells Startup what is left to do. A given start of 1 with a relative end of 3 becomes
  // 1 to 4 there; a reversed tween has both ends already and must not be shifted again.
  s->from = start ? FromMode::Given : FromMode::Reversed;
  std::visit(
      [&](auto& driver) {
        using D = std::decay_t<decltype(driver)>;
        // The visitor is compiled for every driver type, so these tests are made at compile time.
        // Drivers without a Value, such as the punch, and those of another type are passed over.
        if constexpr (requires { typename D::Value; }) {
          if constexpr (std::is_same_v<typename D::Value, V>) {
            if (start) driver.StartAt(*start);
            else driver.Reverse(relative);
          }
        }
      },
      s->driver);
}
template void TweenManager::StartFrom<float>(TweenId, const float*);
template void TweenManager::StartFrom<Vec3>(TweenId, const Vec3*);
template void TweenManager::StartFrom<Quat>(TweenId, const Quat*);
template void TweenManager::StartFrom<Color>(TweenId, const Color*);

// --- sequences ----------------------------------------------------------------------------------

SequenceTimeline* TweenManager::EditableTimeline(TweenId sequence) {
  TweenSlot* s = Find(sequence);
  if (!s || !s->timeline()) {
    Refuse("the sequence has ended");
    return nullptr;
  }
  // The position test catches a sequence that is still waiting out its delay: it has advanced but
  // not started.
  if (s->started || s->position > 0) {
    Refuse("the sequence already plays; add everything in the frame it is made");
    return nullptr;
  }
  return s->timeline();
}

void TweenManager::AddToSequence(TweenId sequence, TweenId tween, Placement placement, double at) {
  SequenceTimeline* timeline = EditableTimeline(sequence);
  if (!timeline) return;
  TweenSlot* child = Find(tween);
  if (!child) return Refuse("the tween has ended");
  if (tween == sequence) return Refuse("a sequence cannot hold itself");
  if (child->parent != kNoParent) return Refuse("the tween is in a sequence already");
  if (child->started || child->position > 0) return Refuse("the tween already plays");
  // Walks up the sequences around this one. If B is inside A, adding A to B would close a circle,
  // and the recursive kill and binding checks rely on there being none.
  for (uint32_t p = slot(sequence.slot).parent; p != kNoParent; p = slot(p).parent)
    if (p == tween.slot) return Refuse("the sequence is inside that tween");
  if (child->loops < 0) {
    Log::Error("tween: a tween without end plays once inside a sequence");
    child->loops = 1;
  }
  // Append goes to the end, Join to the start of the last tween added. Appending 1 s and then 2 s
  // gives starts 0 and 1 and a duration of 3; joining 3 s starts at 1 and stretches the duration
  // to 4, where the next Append begins.
  double start = placement == Placement::Append ? timeline->duration
                 : placement == Placement::Join ? timeline->lastInsert
                                                : std::max(0.0, at);
  child->parent = sequence.slot;
  child->paused = false;
  timeline->tweens.push_back({start, tween.slot});
  timeline->lastInsert = start;
  timeline->duration = std::max(timeline->duration, start + child->TotalLength());
  // The child still has an entry in running_, which the next frame pass drops.
  runningChanged_ = true;
}

void TweenManager::AddCallback(TweenId sequence, std::function<void()> callback, Placement placement,
                               double at) {
  SequenceTimeline* timeline = EditableTimeline(sequence);
  if (!timeline || !callback) return;
  // Join has no meaning of its own for callbacks and acts like Append. A time past the end
  // stretches the timeline, so the callback can be reached.
  double when = placement == Placement::At ? std::max(0.0, at) : timeline->duration;
  timeline->callbacks.push_back({when, std::move(callback)});
  timeline->duration = std::max(timeline->duration, when);
}

void TweenManager::AddInterval(TweenId sequence, double seconds) {
  // lastInsert stays as it is, so a Join after an interval still lines up with the last tween.
  if (SequenceTimeline* timeline = EditableTimeline(sequence)) timeline->duration += std::max(0.0, seconds);
}

// --- playback -----------------------------------------------------------------------------------

void TweenManager::Goto(uint32_t index, double position) {
  TweenSlot& s = slot(index);
  const double total = s.TotalLength();
  position = std::clamp(position, 0.0, total);
  // Summed frame times can fall just short: with a total of 1, a position of 0.9999995 becomes 1,
  // so the tween completes now and not a frame later.
  if (position + kTimeEpsilon >= total) position = total;
  const double previous = s.position;
  s.position = position;
  double local = position - s.delay;
  if (local < 0) {
    // Waiting out the delay; a tween sent back into it shows its start.
    if (!s.started || previous <= s.delay) return;
    local = 0;
  }
  if (!s.started) {
    // Startup waits until the delay is over, so a plain tween starts from the value its target has
    // then, not from the one it had when the tween was made.
    s.started = true;
    Startup(index);
    Fire(index, &TweenSlot::onStart);
    if (!s.alive) return;
  }
  Render(index, local);
  if (!s.alive) return;
  // Taken before completed is overwritten, so onComplete fires on reaching the end and not on
  // later moves that stay there. Going back clears completed, and reaching the end again fires it
  // again.
  const bool justCompleted = !s.completed && position >= total;
  s.completed = position >= total;
  Fire(index, &TweenSlot::onUpdate);
  if (s.alive && justCompleted) Fire(index, &TweenSlot::onComplete);
}

void TweenManager::Startup(uint32_t index) {
  TweenSlot& s = slot(index);
  std::visit(
      [&](auto& driver) {
        if constexpr (requires { driver.Startup(FromMode::None, false); }) driver.Startup(s.from, s.relative);
      },
      s.driver);
}

// Applies the value at `local` seconds after the delay.
void TweenManager::Render(uint32_t index, double local) {
  TweenSlot& s = slot(index);
  const double length = s.PassLength();
  int pass;
  double fraction;
  if (length <= 0) {
    // A pass without length cannot be divided by, so the end of the last pass is shown at once;
    // with 3 loops that is pass 2.
    pass = s.loops < 0 ? 0 : s.loops - 1;
    fraction = 1;
  } else {
    // The cap keeps the cast to int in range for a very long or very fast loop.
    const double passes = std::min(local / length, 1e9);  // local >= 0: truncation floors
    pass = static_cast<int>(passes);
    // At the exact end the quotient equals the loop count. Three loops of 2 s at 6 s give 3, which
    // is cut to pass 2 with fraction 1: the end of the last pass, not the start of a fourth.
    if (s.loops >= 0 && pass >= s.loops) pass = s.loops - 1;
    fraction = std::clamp(passes - pass, 0.0, 1.0);
  }
  // Every second yoyo pass runs backwards; arithmetic rather than a branch, which would be
  // mispredicted half the time across many tweens.
  const double backwards = s.loopType == LoopType::Yoyo ? static_cast<double>(pass & 1) : 0.0;
  // On a backward pass, a fraction of 0.25 becomes 0.25 + 1 * (1 - 0.5) = 0.75.
  const float eased = s.Eased(static_cast<float>(fraction + backwards * (1 - 2 * fraction)));
  if (SequenceTimeline* timeline = s.timeline()) {
    // The ease of a sequence bends the time of its whole timeline: an eased 0.5 of 4 s puts it at
    // 2 s.
    RenderTimeline(index, eased * timeline->duration, pass);
    return;
  }
  const bool incremental = s.loopType == LoopType::Incremental;
  std::visit(
      [&](auto& driver) {
        if constexpr (requires { driver.Apply(0.0f, 0, false); }) driver.Apply(eased, pass, incremental);
      },
      s.driver);
}

void TweenManager::RenderTimeline(uint32_t index, double at, int pass) {
  TweenSlot& s = slot(index);
  SequenceTimeline& timeline = *s.timeline();
  if (timeline.lastPass >= 0 && pass != timeline.lastPass) {
    // Finish the pass that ended; a restarting loop then sets everything back to its start.
    const bool yoyo = s.loopType == LoopType::Yoyo;
    // An odd yoyo pass runs backwards and so ends at 0; other passes end at the full duration.
    RenderTimelineAt(index, yoyo && timeline.lastPass % 2 == 1 ? 0 : timeline.duration);
    if (!s.alive) return;
    if (!yoyo) {
      RewindNested(index);
      // Lying below 0, this makes the next move a forward one that passes callbacks at time 0
      // again.
      timeline.lastPosition = -1;
    }
  }
  timeline.lastPass = pass;
  RenderTimelineAt(index, at);
}

// Moves the timeline to `at`: its tweens in timeline order (in reverse when going back), then
// the callbacks passed on the way.
void TweenManager::RenderTimelineAt(uint32_t index, double at) {
  TweenSlot& s = slot(index);
  SequenceTimeline& timeline = *s.timeline();
  const double last = timeline.lastPosition;
  const bool forward = at >= last;
  timeline.lastPosition = at;
  const size_t count = timeline.tweens.size();
  for (size_t k = 0; k < count; ++k) {
    // Going back, the tween added last is rendered first, so where two change the same value the
    // one added earlier has the last word.
    if (!RenderNested(index, timeline.tweens[forward ? k : count - 1 - k], at)) return;
  }
  for (const auto& callback : timeline.callbacks) {
    // The end moved to counts and the end left does not, so stopping on a callback does not fire
    // it twice. With one at 2, moving from 1.5 to 2 fires it, and going on to 2.5 does not.
    const bool passed =
        forward ? (last < callback.at && callback.at <= at) : (at <= callback.at && callback.at < last);
    if (!passed) continue;
    callback.call();  // the timeline stays put: slots are freed only after the current pass
    if (!s.alive) return;
  }
}

// False when the sequence was killed meanwhile.
bool TweenManager::RenderNested(uint32_t sequence, const SequenceTimeline::Entry& entry, double at) {
  TweenSlot& child = slot(entry.slot);
  const double local = at - entry.start;
  // Left unstarted until the timeline reaches it, so it reads its start value after earlier tweens
  // have changed the target.
  if (local < 0 && !child.started) return true;
  // A step past the child's end still puts it exactly there: starting at 1 with a length of 2, it
  // goes to 2 when the timeline jumps to 5. The next test then leaves it alone while its position
  // does not change.
  const double target = std::clamp(local, 0.0, child.TotalLength());
  if (child.started && target == child.position) return true;
  Goto(entry.slot, target);
  return slot(sequence).alive;
}

void TweenManager::RewindNested(uint32_t index) {
  const SequenceTimeline& timeline = *slot(index).timeline();
  // Backwards, so the start value of the tween added first is written last and stands. Tweens that
  // have not started are left out.
  for (size_t k = timeline.tweens.size(); k-- > 0;) {
    uint32_t child = timeline.tweens[k].slot;
    if (slot(child).started) RewindSlot(child);
  }
}

void TweenManager::RewindSlot(uint32_t index) {
  TweenSlot& s = slot(index);
  if (s.started) {
    if (SequenceTimeline* timeline = s.timeline()) {
      RewindNested(index);
      timeline->lastPosition = -1;
      timeline->lastPass = -1;
    } else {
      // Renders directly and not through Goto, so the start value is shown without firing the
      // tween's callbacks.
      Render(index, 0);
    }
  }
  // Position 0 lies before the delay, so the delay is waited out again. The started flag is kept:
  // a replay uses the start value read the first time and does not fire onStart again.
  s.position = 0;
  s.completed = false;
}

}  // namespace eng::tween
