// Targeting by looking or touching. A caster on a camera's object casts one ray per frame, only
// while the process-wide switch `allowRayDetection` is on, and remembers the collider it hit:
//   ToCamDirection  along the camera's view (what lies under the screen centre, or within
//                   `nearMissRadius` of that line when nothing lies on it); a hit shows the
//                   interaction button for the hit interactable, losing it hides the button
//   ToMousePointer  through the point where a touch or click begins; the hit is held until the
//                   finger (or mouse button) is lifted and shows no button
// Level scripts switch targeting on only while the player is meant to interact; every level
// starts with it off.
#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"

namespace eng {
class Input;
}

namespace game {

enum class RayCastType { ToCamDirection = 0, ToMousePointer = 1 };

class PlayerCamRayCaster : public eng::Component {
 public:
  static inline bool allowRayDetection = false;

  RayCastType rayCastType = RayCastType::ToCamDirection;
  float raydistance = 20;
  float nearMissRadius = 0;  // metres; 0: the ray alone
  eng::LayerMask detectableLayer;
  eng::Ref<eng::Collider> rayDetectedObj;
  eng::Ref<eng::Camera> mainCam;  // empty: the camera on the caster's own object

  void CastRayOnCamDirection();
  void CastRayToMousePointer();
  // Releases the detection: at once for the view ray, when the pointer is lifted for touches.
  void HandleExitState();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool ViewHit(eng::RaycastHit& hit);
  bool PointerWentDown(const eng::Input& input) const;
  bool PointerLifted(const eng::Input& input) const;
};

// The dot in the middle of the screen: shown while targeting is on, in `interactableColor`
// while its caster has a detection and `idleColor` otherwise; it keeps its colour while off.
class ScreenDotHandler : public eng::Component {
 public:
  eng::Ref<PlayerCamRayCaster> pcrc;
  eng::Ref<eng::Image> dotImg;
  eng::Color idleColor{1, 1, 1, 0.8f};
  eng::Color interactableColor{0.2f, 0.9f, 0.3f, 1};

  void Update() override;
};

}  // namespace game
