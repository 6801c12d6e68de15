#include "engine/character/OrbitCameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"

namespace eng {

void OrbitCameraRig::Awake() {
  input_ = &world().Service<Input>();
  events_ = &world().Service<EventSystem>();
}

void OrbitCameraRig::OnEnable() { snap_ = true; }

void OrbitCameraRig::LateUpdate() {
  GameObject* focus = target.get();
  if (!focus) return;
  Transform& self = transform();
  const Transform& aim = focus->transform();
  if (!placed_) restPitch_ = pitch;
  if (!placed_ || !NearlyEqual(self.localPosition, placedLocal_)) {
    Vec3 facing = aim.forward();
    yaw_ = NormalizeAngle(std::atan2(facing.x, facing.z) * kRad2Deg);
    pitch = restPitch_;
    snap_ = true;
  }
  Vec2 turn = FreeScreenDrag() * (dragDegreesPerScreen / static_cast<float>(Screen::height())) +
              input_->look() * (lookDegreesPerSecond * world().time().deltaTime());
  yaw_ = NormalizeAngle(yaw_ + turn.x);
  pitch = std::clamp(pitch - turn.y, minPitch, maxPitch);

  Vec3 wanted = aim.position() + targetOffset;
  float dt = world().time().deltaTime();
  bool cut = snap_ || followTime <= 0;
  Recentre(aim.position(), turn != Vec2{}, cut);
  pivot_ = cut ? wanted : Vec3::Lerp(pivot_, wanted, 1.0f - std::exp(-dt / followTime));
  snap_ = false;

  Quat orbit = Quat::Euler(pitch, yaw_, 0);
  Vec3 right = orbit * Vec3::Right();
  const float shoulderClear = ClearDistance(pivot_, right, shoulderOffset);
  const Swing swing = Swung(right * shoulderClear);
  const float ease = cut || easeOutTime <= 0 ? 1 : 1.0f - std::exp(-dt / easeOutTime);
  lift_ += (swing.lift - lift_) * ease;
  overShoulder_ += (swing.overShoulder - overShoulder_) * ease;
  Vec3 shoulder = pivot_ + right * (shoulderClear * overShoulder_);
  Vec3 back = Quat::Euler(pitch + lift_, yaw_, 0) * -Vec3::Forward();
  // Once the swing has settled the view is the one just tried: its cast is not made twice.
  const bool settled = swing.clear >= 0 && lift_ == swing.lift && overShoulder_ == swing.overShoulder;
  Vec3 eye = shoulder + back * Eased(settled ? swing.clear : ClearDistance(shoulder, back, distance), cut);
  self.SetPositionAndRotation(eye, Quat::Euler(pitch + lift_ - lookRaise, yaw_, 0));
  placedLocal_ = self.localPosition;
  placed_ = true;
}

void OrbitCameraRig::Recentre(Vec3 targetAt, bool turned, bool cut) {
  const float dt = world().time().deltaTime();
  Vec3 step = targetAt - lastTargetAt_;
  step.y = 0;
  lastTargetAt_ = targetAt;
  sinceTurn_ = turned ? 0 : sinceTurn_ + dt;
  const bool walking = !cut && dt > 0 && step.Length() > walkingSpeed * dt;
  if (recentreTime <= 0 || !walking || sinceTurn_ < recentreAfter) return;
  pitch += (restPitch_ - pitch) * (1.0f - std::exp(-dt / recentreTime));
}

Vec2 OrbitCameraRig::FreeScreenDrag() const {
  Vec2 drag;
  for (const Touch& touch : input_->touches())
    if (!events_->IsPressOnUI(touch.fingerId)) drag += touch.deltaPosition;
  // The mouse as itself; when it acts as a finger it is among the touches already.
  bool mouse = !input_->pointerFromTouch() && !input_->pointerDrivesTouch;
  if (mouse && input_->pointerHeld() && !events_->IsPressOnUI(Input::kMouseFingerId))
    drag += input_->pointerDelta();
  return drag;
}

float OrbitCameraRig::ClearDistance(Vec3 from, Vec3 direction, float length) const {
  if (length <= 0) return 0;
  RaycastHit hit;
  auto& physics = world().Service<PhysicsWorld>();
  if (!physics.SphereCast({from, direction}, obstacleRadius, length + obstacleMargin, obstacleMask, hit,
                          TriggerHits::Ignore))
    return length;
  return std::clamp(hit.distance - obstacleMargin, 0.0f, length);
}

OrbitCameraRig::Swing OrbitCameraRig::Swung(Vec3 toShoulder) const {
  constexpr float kStep = 5;  // degrees between the pitches tried
  const float wanted = std::min(minDistance, distance);
  Swing best;
  if (wanted <= 0) return best;
  float bestClear = 0.5f * wanted;  // hemmed in closer (backed against a wall), higher only sits on the head
  // From the pivot only straight back: lifted there, the eye would stand over the head.
  for (float overShoulder : {1.0f, 0.0f})
    for (float lift = 0; pitch + lift <= maxLiftPitch && (overShoulder > 0 || lift == 0); lift += kStep) {
      const Vec3 from = pivot_ + toShoulder * overShoulder;
      const float clear = ClearDistance(from, Quat::Euler(pitch + lift, yaw_, 0) * -Vec3::Forward(), distance);
      if (clear >= wanted) return {overShoulder, lift, clear};
      if (clear > bestClear) {
        bestClear = clear;
        best = {overShoulder, lift, clear};
      }
    }
  return best;
}

float OrbitCameraRig::Eased(float clear, bool cut) {
  if (cut || easeOutTime <= 0 || clear < current_)
    current_ = clear;
  else
    current_ += (clear - current_) * (1.0f - std::exp(-world().time().deltaTime() / easeOutTime));
  return current_;
}

}  // namespace eng
