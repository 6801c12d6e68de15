// Listener lists for events raised by components (button clicks, path ends, value changes) and
// by game services. Listeners set in scene data are persistent; listeners added by code are
// run-time ones, and RemoveAllListeners removes only those. Listeners added or removed while
// the event is being raised take effect from the next raise.
//
// A run-time listener has an owner: the one named, else the object whose code is running when
// it is added (ListenerOwner), else none. A listener whose owner is destroyed is never called
// again and is dropped, so components created and destroyed within a scene can subscribe to
// longer-lived events without unsubscribing by hand.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ListenerOwner.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;

// A listener set in scene data as the data names it, so a check of the data can see what an
// event will call: "Type.Method", its target (bound once the file is built) and the argument
// as JSON text ("false"; "null" for none).
struct PersistentCall {
  std::string method;
  std::shared_ptr<const Ref<GameObject>> target;
  std::string argument;
};

namespace detail {
// Every listener entry held by any event, live or not yet pruned: a number that grows
// without end is a listener leak, which long-session checks look for.
inline std::atomic<long> g_heldListeners{0};
struct HeldListener {
  HeldListener() { ++g_heldListeners; }
  HeldListener(const HeldListener&) { ++g_heldListeners; }
  HeldListener& operator=(const HeldListener&) = default;
  ~HeldListener() { --g_heldListeners; }
};
}  // namespace detail

// Listener entries held by all events of the process.
inline long HeldListenerCount() { return detail::g_heldListeners.load(); }

struct ListenerId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ListenerId&) const = default;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Owned by the object whose code is running now, if any.
  ListenerId AddListener(Listener listener) { return AddListener(ListenerOwner::Current(), std::move(listener)); }
  // Owned by `owner`; a null owner keeps the listener as long as the event.
  ListenerId AddListener(const Object* owner, Listener listener) {
    Prune();
    ListenerId id{nextId_++};
    runtime_.push_back({id, std::move(listener), true, owner ? owner->Tracker() : nullptr});
    return id;
  }
  void RemoveListener(ListenerId id) {
    for (auto& entry : runtime_)
      if (entry.id == id) entry.live = false;
    Prune();
  }
  void RemoveAllListeners() {
    for (auto& entry : runtime_) entry.live = false;
    Prune();
  }
  void AddPersistentListener(Listener listener, PersistentCall call = {}) {
    persistent_.push_back({ListenerId{nextId_++}, std::move(listener), true, nullptr});
    persistentCalls_.push_back(std::move(call));
  }
  // What each persistent listener calls, in order (empty descriptions for those added by code).
  const std::vector<PersistentCall>& persistentCalls() const { return persistentCalls_; }

  int persistentCount() const { return static_cast<int>(persistent_.size()); }
  int runtimeCount() const {
    return static_cast<int>(std::count_if(runtime_.begin(), runtime_.end(), [](auto& e) { return e.Callable(); }));
  }
  bool empty() const { return persistent_.empty() && runtimeCount() == 0; }

  // Persistent listeners first, then run-time ones, each in the order they were added. A
  // listener runs as its owner, so what it adds belongs to the same owner.
  void Invoke(Args... args) {
    ++raising_;
    size_t persistentEnd = persistent_.size();
    for (size_t i = 0; i < persistentEnd; ++i) persistent_[i].fn(args...);
    size_t runtimeEnd = runtime_.size();
    for (size_t i = 0; i < runtimeEnd; ++i) {
      if (!runtime_[i].Callable()) continue;
      Listener fn = runtime_[i].fn;  // the listener may remove itself
      const Object* owner = runtime_[i].owner ? runtime_[i].owner->target : ListenerOwner::Current();
      ListenerOwner::Scope scope(owner);
      fn(args...);
    }
    --raising_;
    Prune();
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    bool live;
    std::shared_ptr<detail::Tracker> owner;  // null: not owned
    detail::HeldListener held{};
    bool Callable() const { return live && (!owner || owner->target); }
  };
  void Prune() {
    if (raising_ == 0) std::erase_if(runtime_, [](const Entry& e) { return !e.Callable(); });
  }

  std::vector<Entry> persistent_;
  std::vector<PersistentCall> persistentCalls_;
  std::vector<Entry> runtime_;
  uint64_t nextId_ = 1;
  int raising_ = 0;
};

}  // namespace eng
