// A parameterless callback list that can outlive the objects whose callbacks it holds. Each
// callback is added together with its owner, and a callback whose owner is destroyed is never
// called again, so a list kept across scene loads never reaches into a scene that is gone.
//
//   ListenerId id = onDrop.AddListener(shelf, [shelf] { shelf->ShowNext(); });
//   onDrop.Invoke();
//   onDrop.RemoveListener(id);
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng {

class OwnedEvent {
 public:
  ListenerId AddListener(Object* owner, std::function<void()> callback) {
    return event_.AddListener([owner = Ref<Object>(owner), callback = std::move(callback)] {
      if (owner) callback();
    });
  }
  void RemoveListener(ListenerId id) { event_.RemoveListener(id); }
  void Clear() { event_.RemoveAllListeners(); }
  bool empty() const { return event_.empty(); }
  // In the order added; callbacks added while raising wait for the next raise.
  void Invoke() { event_.Invoke(); }

 private:
  Event<> event_;
};

}  // namespace eng
