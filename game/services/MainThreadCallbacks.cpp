// The main-thread queue of the services' callbacks, drained once per frame.
#include "game/services/MainThreadCallbacks.h"

#include "engine/core/World.h"

namespace game {

// Registers the queue with the world's frame loop and takes it out again on destruction; bound
// callbacks share the inbox, so it can outlive this object.
MainThreadCallbacks::MainThreadCallbacks(eng::World& world) : world_(world) { world_.AddSystem(this); }

MainThreadCallbacks::~MainThreadCallbacks() {
  inbox_->Close();
  world_.RemoveSystem(this);
}

void MainThreadCallbacks::Drain() {
  // Jobs run after Take has released the lock, so they may post again.
  for (auto& job : inbox_->Take()) job();
}

void MainThreadCallbacks::Inbox::Post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (!closed_) jobs_.push_back(std::move(job));
}

std::vector<std::function<void()>> MainThreadCallbacks::Inbox::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(jobs_, {});
}

void MainThreadCallbacks::Inbox::Close() {
  // Declared before the lock so that the dropped jobs are destroyed after it is released.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(jobs_);
}

}  // namespace game
