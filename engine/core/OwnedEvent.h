// A parameterless callback list that can outlive the objects whose callbacks it holds. Each
// callback is added together with its owner; a callback whose owner is destroyed is never
// called again and is dropped from the list, so a list kept across scene loads never reaches
// into a scene that is gone.
//
//   ListenerId id = onDrop.AddListener(shelf, [shelf] { shelf->ShowNext(); });
//   onDrop.Invoke();
//   onDrop.RemoveListener(id);
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng {

class OwnedEvent {
 public:
  ListenerId AddListener(Object* owner, std::function<void()> callback) {
    ListenerId id{nextId_++};
    entries_.push_back({id, Ref<Object>(owner), std::move(callback)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    for (auto& entry : entries_)
      if (entry.id == id) entry.owner = nullptr;
    Prune();
  }
  void Clear() {
    for (auto& entry : entries_) entry.owner = nullptr;
    Prune();
  }
  // Callbacks whose owner still lives.
  int count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); }));
  }
  bool empty() const { return count() == 0; }

  // In the order added; callbacks added while raising wait for the next raise.
  void Invoke() {
    ++raising_;
    const size_t end = entries_.size();
    for (size_t i = 0; i < end; ++i) {
      if (!entries_[i].owner) continue;
      std::function<void()> callback = entries_[i].callback;  // it may remove itself
      callback();
    }
    --raising_;
    Prune();
  }

 private:
  struct Entry {
    ListenerId id;
    Ref<Object> owner;
    std::function<void()> callback;
  };
  void Prune() {
    if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
  }

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int raising_ = 0;
};

}  // namespace eng
