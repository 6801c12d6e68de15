// The player avatar's mover. Every frame it takes the wanted direction from the input component
// on its object (ThirdPersonInput, read at the start of its Update, so the move of a frame is that
// frame's input whatever the order of the components), speeds up towards it, turns the avatar
// to face it and walks, keeping the avatar out of the store's colliders.
//
// Walking is horizontal: the avatar keeps the height it was placed at (the store is flat). Its
// body is the CapsuleCollider on its object: each frame's move is split into steps of at most
// half the capsule's radius, and after each step the capsule is pushed out of every collider on
// `collisionMask` that it overlaps, sideways only (floors and ceilings are ignored). Pushing
// against a wall takes the part of the velocity that goes into it away, so the avatar slides
// along walls and cannot pass through them, however long the frame.
//
// The velocity lives on the object's Rigidbody, which the controller keeps kinematic since it
// moves the object itself: zeroing it stops the avatar on the spot. `lockMovement` holds the
// avatar where it stands (velocity zero, no pushing); `lockRotation` keeps its facing. Switched
// off and on again (the player rig hidden while a scripted twin stands in), it starts standing.
//
// An Animator on the object or below it, if any, plays `idleAnimation` when the avatar stops and
// `moveAnimation` when it starts walking (an empty name plays nothing).
//
// The object gets a Rigidbody and a 0.3 m by 1.8 m CapsuleCollider on Awake if it lacks them.
#pragma once

#include <array>
#include <string>

#include "engine/character/ThirdPersonInput.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"

namespace eng {

class PhysicsWorld;

class ThirdPersonController : public Component {
 public:
  float walkSpeed = 3.0f;      // metres per second at full input
  float acceleration = 20.0f;  // metres per second per second; 0 reaches the wanted speed at once
  float turnSpeed = 720.0f;    // degrees per second towards the direction of movement
  bool lockMovement = false;
  bool lockRotation = false;
  LayerMask collisionMask = LayerMask::Only(0);  // what the avatar cannot walk through
  std::string idleAnimation = "Idle";
  std::string moveAnimation = "Walking";

  Rigidbody* body() const { return body_.get(); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  static constexpr int kMaxSteps = 16;
  static constexpr int kResolvePasses = 4;

  Vec3 WantedDirection();
  void Turn(Vec3 direction, float dt);
  void Walk(Vec3 direction, float dt);
  // Moves `position` by `velocity` over `dt` in safe steps, pushing out and sliding.
  void MoveAndSlide(Vec3& position, Vec3& velocity, float dt);
  void PushOut(Vec3& position, Vec3& velocity);
  bool IsOwn(const Collider& collider) const;
  WorldShape CapsuleAt(Vec3 position) const;
  void ShowMoving(bool moving);

  Ref<Rigidbody> body_;
  Ref<CapsuleCollider> capsule_;
  Ref<ThirdPersonInput> input_;
  PhysicsWorld* physics_ = nullptr;
  WorldShape capsuleShape_;  // the capsule at capsuleOrigin_, taken at the start of the frame's move
  Vec3 capsuleOrigin_;
  std::array<Collider*, 64> contacts_{};
  bool moving_ = false;
};

}  // namespace eng
