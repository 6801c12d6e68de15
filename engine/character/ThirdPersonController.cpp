#include "engine/character/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/character/Animator.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleOverlap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Penetration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// Contacts whose push is steeper than this (floors, ceilings, the tops of low boxes) are not
// walls: the avatar keeps its height, so they are left alone.
constexpr float kMinWallSideways = 0.7f;
constexpr float kStillSpeed = 0.05f;  // metres per second below which the avatar counts as standing

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

float YawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * kRad2Deg; }

// Signed difference from `from` to `to` in degrees, in (-180, 180].
float DeltaAngle(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta <= -180.0f) delta += 360.0f;
  return delta;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
  Vec3 gap = target - current;
  float length = gap.Length();
  return length <= maxStep || length < 1e-9f ? target : current + gap * (maxStep / length);
}

}  // namespace

void ThirdPersonController::Awake() {
  GameObject* self = gameObject();
  body_ = self->GetComponent<Rigidbody>();
  if (!body_) body_ = self->AddComponent<Rigidbody>();
  body_->isKinematic = true;
  body_->useGravity = false;
  capsule_ = self->GetComponent<CapsuleCollider>();
  if (!capsule_) {
    auto* capsule = self->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    capsule_ = capsule;
  }
  physics_ = &world().Service<PhysicsWorld>();
}

void ThirdPersonController::OnEnable() {
  if (body_) body_->velocity = Vec3::Zero();
}

void ThirdPersonController::Update() {
  float dt = world().time().deltaTime();
  if (dt <= 0 || !body_) return;
  Vec3 direction = WantedDirection();
  if (!lockRotation) Turn(direction, dt);
  if (lockMovement) {
    body_->velocity = Vec3::Zero();
  } else {
    Walk(direction, dt);
  }
  ShowMoving(Flat(body_->velocity).Length() > kStillSpeed);
}

Vec3 ThirdPersonController::WantedDirection() {
  if (!input_) input_ = GetComponent<ThirdPersonInput>();
  return input_ ? Flat(input_->MoveDirection()) : Vec3{};
}

void ThirdPersonController::Turn(Vec3 direction, float dt) {
  if (direction.SqrLength() < 1e-8f) return;
  Transform& t = transform();
  float yaw = YawOf(Flat(t.forward()));
  float delta = DeltaAngle(yaw, YawOf(direction));
  float step = turnSpeed * dt;
  yaw += std::clamp(delta, -step, step);
  t.SetRotation(Quat::AngleAxis(yaw, Vec3::Up()));
}

void ThirdPersonController::Walk(Vec3 direction, float dt) {
  Vec3 wanted = direction * walkSpeed;
  Vec3 velocity = Flat(body_->velocity);
  velocity = acceleration > 0 ? MoveTowards(velocity, wanted, acceleration * dt) : wanted;
  Vec3 position = transform().position();
  if (capsule_) {
    capsuleOrigin_ = position;
    capsuleShape_ = capsule_->ComputeWorldShape();
    MoveAndSlide(position, velocity, dt);
  } else {
    position += velocity * dt;  // its body was taken away: nothing to collide with
  }
  transform().SetPosition(position);
  body_->velocity = velocity;
}

void ThirdPersonController::MoveAndSlide(Vec3& position, Vec3& velocity, float dt) {
  float maxStep = std::max(capsuleShape_.radius * 0.5f, 0.01f);
  float speed = velocity.Length();
  // A frame too long for kMaxSteps safe steps moves only as far as they reach.
  float travel = std::min(speed * dt, maxStep * kMaxSteps);
  int steps = std::max(1, static_cast<int>(std::ceil(travel / maxStep)));
  float stepTime = speed > 0 ? travel / speed / static_cast<float>(steps) : 0;
  for (int i = 0; i < steps; ++i) {
    position += velocity * stepTime;
    PushOut(position, velocity);
  }
}

// Pushes the capsule out of one collider at a time, each from where the last push left it, so
// two boxes side by side push once, not twice.
void ThirdPersonController::PushOut(Vec3& position, Vec3& velocity) {
  for (int pass = 0; pass < kResolvePasses; ++pass) {
    int count = OverlapCapsule(*physics_, CapsuleAt(position), collisionMask, contacts_, TriggerHits::Ignore);
    bool pushed = false;
    for (int i = 0; i < count; ++i) {
      const Collider& other = *contacts_[static_cast<size_t>(i)];
      Penetration p;
      if (IsOwn(other) || !ComputePenetration(CapsuleAt(position), other.ComputeWorldShape(), p)) continue;
      Vec3 sideways = Flat(p.direction);
      float share = sideways.Length();
      if (share < kMinWallSideways) continue;
      Vec3 normal = sideways / share;
      position += normal * (p.depth / share);
      velocity -= normal * std::min(Vec3::Dot(velocity, normal), 0.0f);
      pushed = true;
    }
    if (!pushed) return;
  }
}

bool ThirdPersonController::IsOwn(const Collider& collider) const {
  return collider.attachedRigidbody() == body_.get();
}

WorldShape ThirdPersonController::CapsuleAt(Vec3 position) const {
  WorldShape shape = capsuleShape_;
  shape.center += position - capsuleOrigin_;
  return shape;
}

void ThirdPersonController::ShowMoving(bool moving) {
  if (moving == moving_) return;
  moving_ = moving;
  const std::string& state = moving ? moveAnimation : idleAnimation;
  if (state.empty()) return;
  if (Animator* animator = gameObject()->GetComponentInChildren<Animator>()) animator->Play(state);
}

}  // namespace eng
