// Brings the outside services' callbacks onto the main thread. A callback made with Bind may be
// called from any thread; each call queues the handler with its arguments, and the queue runs
// it on the main thread after the frame's updates and routines (once per frame), provided the
// component that owns it still exists then. Callbacks queued while the queue runs wait for the
// next frame. A per-world service: World::Service<MainThreadCallbacks>(); once the world is
// gone, late calls are dropped.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"

namespace eng {
class World;
}

namespace game {

class MainThreadCallbacks : public eng::FrameSystem {
 public:
  explicit MainThreadCallbacks(eng::World& world);
  ~MainThreadCallbacks() override;
  MainThreadCallbacks(const MainThreadCallbacks&) = delete;
  MainThreadCallbacks& operator=(const MainThreadCallbacks&) = delete;

  template <class... Args, class Handler>
  std::function<void(Args...)> Bind(eng::Component* owner, Handler handler) {
    return [inbox = inbox_, owner = eng::Ref<eng::Component>(owner),
            handler = std::move(handler)](Args... args) {
      inbox->Post([owner, handler, ... values = std::decay_t<Args>(args)] {
        if (owner) handler(values...);
      });
    };
  }

  // Runs what has been queued so far; the frame does this after its routines.
  void Drain();
  void OnAfterUpdate() override { Drain(); }

 private:
  class Inbox {
   public:
    void Post(std::function<void()> job);
    std::vector<std::function<void()>> Take();
    void Close();

   private:
    std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
    bool closed_ = false;
  };

  eng::World& world_;
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace game
