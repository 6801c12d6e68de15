// Timed routines: C++20 coroutines that run on the main thread across frames. A routine is
// started on a component, which owns it; it is destroyed without being resumed when its owner's
// object is deactivated or destroyed. Between steps a routine waits for game seconds, real
// seconds, the next frame, the end of the frame, a condition (tested once per frame) or another
// routine, which then runs nested and hands control back when it ends.
//
//   Routine Door::Open() {
//     co_await WaitForSeconds(0.5f);
//     co_await WaitUntil([this] { return unlocked; });
//     co_await Swing();  // nested
//   }
//
// Write routines as member functions taking parameters by value; conditions capture `this` or
// handles, never references to locals.
//
// A routine written as a member function of a component belongs to that component even when
// another component's routine awaits it: deactivating or destroying its component ends it (and
// whatever it awaits), and the awaiting routine goes on in the next frame as if it had returned.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace eng {

class Component;
class RoutineScheduler;

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Condition, EndOfFrame };

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the outermost routine of a nest is waiting for; kept in its frame.
  struct WaitState {
    WaitKind kind = WaitKind::None;
    int64_t sinceFrame = 0;
    double until = 0;
    std::function<bool()> condition;
    Handle leaf;  // the innermost routine, resumed when the wait is over
  };

  struct promise_type {
    WaitState* wait = nullptr;  // the root's wait state; set when started or awaited
    WaitState ownWait;          // used when this routine is the root
    Handle parent;
    // The scene object whose member function this routine is; null for free functions.
    const Object* owner = nullptr;
    Routine* holder = nullptr;  // the awaiting routine's handle to this one, while nested
    bool ownerStopped = false;  // its owner stopped while it ran nested; cut at the next wait

    promise_type() = default;
    // A member function of an Object passes its object first.
    template <class Self, class... Args>
      requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    explicit promise_type(Self& self, Args&...) : owner(&self) {}

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle self) noexcept {
        promise_type& p = self.promise();
        if (p.parent) {
          p.wait->leaf = p.parent;
          return p.parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested: it starts at once and the awaiting one goes on when it ends.
  // One whose owner no longer runs routines is skipped, as if it had returned.
  bool await_ready() const noexcept;
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.holder = this;
    child.parent = parent;
    child.wait = parent.promise().wait;
    child.wait->leaf = handle_;
    child.wait->kind = WaitKind::None;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Whether the object a routine belongs to may run routines (alive, and active if a component).
bool OwnerRunsRoutines(const Object* owner);
}  // namespace detail

inline bool Routine::await_ready() const noexcept {
  return !handle_ || handle_.done() || !detail::OwnerRunsRoutines(handle_.promise().owner);
}

// Identifies a started routine so it can be stopped; empty once the routine has ended.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

namespace detail {
// Reads the clocks and frame number of the running world.
int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

inline void BeginWait(Routine::Handle h, WaitKind kind, double until) {
  Routine::WaitState& w = *h.promise().wait;
  w.kind = kind;
  w.until = until;
  w.sinceFrame = CurrentFrame();
  w.leaf = h;
}
}  // namespace detail

// Resumes on the first frame at or after `seconds` of game time; time scale 0 stops the clock.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, WaitKind::GameSeconds, detail::CurrentGameTime() + seconds);
  }
  void await_resume() const noexcept {}
};

// The same on real time, which pausing does not stop.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h, WaitKind::RealSeconds, detail::CurrentRealTime() + seconds);
  }
  void await_resume() const noexcept {}
};

// Resumes in the next frame, after the components' updates.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h, WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else tests it once per frame.
//
// GCC 12 destroys a lambda written inside the co_await expression twice, which breaks the
// reference counts of whatever it captures beyond `this`. Such a condition is named first:
//   const auto pressed = [box = Ref<Box>(box)] { return !box || box->pressed; };
//   co_await WaitUntil(pressed);
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    detail::BeginWait(h, WaitKind::Condition, 0);
    h.promise().wait->condition = std::move(condition);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
  explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

}  // namespace eng
