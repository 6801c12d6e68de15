#include "game/interaction/PlayerCamRayCaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/interaction/ActionRecieverInteract.h"

namespace game {

void PlayerCamRayCaster::OnEnable() {
  if (!mainCam) mainCam = GetComponent<eng::Camera>();
}

// In view mode this hides the button, which no later Update of a disabled caster would do.
void PlayerCamRayCaster::OnDisable() { HandleExitState(); }

void PlayerCamRayCaster::Update() {
  if (rayCastType == RayCastType::ToCamDirection) CastRayOnCamDirection();
  else CastRayToMousePointer();
}

// The view ray, else a sphere of `nearMissRadius` along it: a target the dot is close to counts.
bool PlayerCamRayCaster::ViewHit(eng::RaycastHit& hit) {
  auto& physics = world().Service<eng::PhysicsWorld>();
  const eng::Ray view{transform().position(), transform().forward()};
  return physics.Raycast(view, raydistance, detectableLayer, hit) ||
         (nearMissRadius > 0 && physics.SphereCast(view, nearMissRadius, raydistance, detectableLayer, hit));
}

void PlayerCamRayCaster::CastRayOnCamDirection() {
  eng::RaycastHit hit;
  if (allowRayDetection && ViewHit(hit)) {
    auto* interact = hit.collider->gameObject()->GetComponent<GenericInteract>();
    if (!interact || interact->enabled()) {  // a switched-off interactable is looked through
      rayDetectedObj = hit.collider;
      if (auto* button = ActionRecieverInteract::Instance()) button->ShowInterectIcon(interact);
      return;
    }
  }
  HandleExitState();
}

void PlayerCamRayCaster::CastRayToMousePointer() {
  const eng::Input& input = world().Service<eng::Input>();
  if (!allowRayDetection || !PointerWentDown(input) || !mainCam) {
    HandleExitState();
    return;
  }
  eng::Vec2 point = input.touchCount() > 0 ? input.GetTouch(0).position : input.pointerPosition();
  eng::RaycastHit hit;
  if (world().Service<eng::PhysicsWorld>().Raycast(mainCam->ScreenPointToRay(point), raydistance, detectableLayer,
                                                   hit))
    rayDetectedObj = hit.collider;
  HandleExitState();
}

bool PlayerCamRayCaster::PointerWentDown(const eng::Input& input) const {
  // A pointer press that stems from a touch is skipped here, because the touch's own Began phase
  // reports it below.
  if (input.pointerDown() && !input.pointerFromTouch()) return true;
  return input.touchCount() > 0 && input.GetTouch(0).phase == eng::TouchPhase::Began;
}

// A held mouse button counts like a live touch, so a click-and-drag holds its detection on the
// desktop as a touch does on a phone.
bool PlayerCamRayCaster::PointerLifted(const eng::Input& input) const {
  bool mouse = !input.pointerFromTouch();
  if (mouse && input.pointerUp()) return true;
  // A finger in its last frame may still be listed, giving a count of 1, so a touch is released
  // only once the list is empty.
  return input.touchCount() == 0 && !(mouse && input.pointerHeld());
}

void PlayerCamRayCaster::HandleExitState() {
  if (rayCastType == RayCastType::ToCamDirection) {
    // Without this test a caster that sees nothing would hide the button every frame, even one an
    // area interactable had just shown.
    if (!rayDetectedObj) return;
    if (auto* button = ActionRecieverInteract::Instance()) button->HideInterectIcon();
    rayDetectedObj = nullptr;
    return;
  }
  if (PointerLifted(world().Service<eng::Input>())) rayDetectedObj = nullptr;
}

void ScreenDotHandler::Update() {
  if (dotImg) dotImg->SetEnabled(PlayerCamRayCaster::allowRayDetection);
  if (!PlayerCamRayCaster::allowRayDetection || !dotImg || !pcrc) return;
  dotImg->color = pcrc->rayDetectedObj ? interactableColor : idleColor;
}

}  // namespace game
