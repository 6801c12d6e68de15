/*
 * Keeps the agent's own record of its destination and state, leaving planning and steering to the
 * NavMesh service. SetDestination only raises pending_, which a later service update acts on. nav_
 * is set from OnEnable to OnDisable, and calls made outside that span are refused or answered from
 * stored state.
 */
#include "engine/nav/NavMeshAgent.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace eng {

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!nav_) return false;
  destination_ = target;
  hasDestination_ = true;
  pending_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  pending_ = false;
  if (nav_) nav_->Halt(*this);
  motion_ = Motion::Standing;
  velocity_ = {};
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!nav_) return false;
  ResetPath();
  transform().SetPosition(position);
  if (!nav_->Place(*this)) return false;
  transform().SetPosition(placedAt_);
  // Read back after the write, so both hold what the transform now reports rather than placedAt_.
  placedFrom_ = written_ = transform().position();
  return true;
}

float NavMeshAgent::remainingDistance() const {
  constexpr float kUnknown = std::numeric_limits<float>::infinity();
  // Tested first because SetDestination leaves status_ and motion_ as the previous path set them.
  if (pending_) return kUnknown;
  if (!hasDestination_) return 0;
  if (status_ == NavMeshPathStatus::PathInvalid) return kUnknown;
  if (motion_ == Motion::Standing) return stoppedAt_;
  return nav_ ? nav_->RemainingDistance(*this) : kUnknown;
}

void NavMeshAgent::OnEnable() {
  nav_ = &world().Service<NavMesh>();
  nav_->Register(this);
}

void NavMeshAgent::OnDisable() {
  if (nav_) nav_->Unregister(this);
  nav_ = nullptr;
  slot_ = -1;
  hasDestination_ = false;
  pending_ = false;
  motion_ = Motion::Standing;
  velocity_ = {};
}

}  // namespace eng
