/*
 * Components keep little machinery of their own: enabling, routines and delayed calls are handed
 * to the world, with the component passed along as their owner. Nearly everything here goes
 * through gameObject_, which is null until the component is added to an object, so a constructor
 * must not call these methods.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  world().SyncComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) {
  World& w = world();
  // The routine passed in is discarded unrun and the caller gets a default id.
  if (!gameObject_->activeInHierarchy()) return {};  // an inactive object runs no routines
  return w.routines().Start(this, std::move(routine), w.time().frameCount());
}

void Component::StopCoroutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllCoroutines() { world().routines().StopAll(this); }

void Component::Invoke(std::function<void()> action, float seconds) {
  world().AddDelayedCall(this, std::move(action), seconds);
}

void Component::CancelInvoke() { world().CancelDelayedCalls(this); }

}  // namespace eng
