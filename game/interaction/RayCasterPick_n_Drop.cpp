/*
 * Drags a Pickable object, or one child of it, along the pointer ray and settles the drag on
 * release. The PlayerCamRayCaster on the same object supplies the detection that starts a drag,
 * and each frame picks, moves, looks for a Dropable spot and then checks for release, in that
 * order. The picked collider is off for the whole drag, so both endings have to restore it or hide
 * its object.
 */
#include "game/interaction/RayCasterPick_n_Drop.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/SharedPref.h"

namespace game {

namespace {

bool HasActiveChild(const eng::GameObject& container) {
  for (const auto& child : container.children())
    if (child->activeSelf()) return true;
  return false;
}

}  // namespace

// Emptying the events removes their listeners, so whoever wants pick or drop reports has to
// subscribe after this call.
void RayCasterPick_n_Drop::ResetShared() {
  dropedObjCount = 0;
  UpdateOnItemPick.Clear();
  UpdateOnItemDrop.Clear();
}

void RayCasterPick_n_Drop::Awake() {
  mainRayCaster = GetComponent<PlayerCamRayCaster>();
  if (!mainRayCaster) return;
  // Copied once, so a later change to the caster's distance or layers does not reach the drop ray.
  raydistance = mainRayCaster->raydistance;
  detectableLayer = mainRayCaster->detectableLayer;
}

// A pick needs a live touch or a held button as well, so the caster's detection that lingers
// through the frame after a release cannot start a second drag.
void RayCasterPick_n_Drop::Update() {
  if (!PlayerCamRayCaster::allowRayDetection) return;
  eng::Collider* detected = mainRayCaster ? mainRayCaster->rayDetectedObj.get() : nullptr;
  if (detected && detected->gameObject()->CompareTag(SharedPref::Pickable) && TouchExists()) {
    WorkWithPickableItem();
    DetectDropablePoint();
  }
  // Called outside the test above, because on the release frame TouchExists may already be false
  // and the drag still has to end.
  HandleOnMouseUp();
}

void RayCasterPick_n_Drop::WorkWithPickableItem() {
  if (Dragging()) return;
  eng::Collider* picked = mainRayCaster->rayDetectedObj.get();
  eng::GameObject* container = picked->gameObject();
  // Leaves before any state changes, since GetChild(0) needs at least one child.
  if (pickObjType == PickObjectType::FirstActiveChild && container->childCount() == 0) return;
  pickableObject = picked;
  // With its collider on, the dragged item would lie in the path of the drop ray and could hide
  // the shelf spot behind it.
  picked->SetEnabled(false);
  pickedChildren = pickObjType == PickObjectType::FirstActiveChild ? container->GetChild(0) : nullptr;
  pickableItemDefaultPosition = DraggedObject()->transform().localPosition;
  UpdateOnItemPick.Invoke();
}

void RayCasterPick_n_Drop::DetectDropablePoint() {
  if (!TouchExists() || !mainRayCaster || !mainRayCaster->mainCam) return;
  const eng::Ray ray = mainRayCaster->mainCam->ScreenPointToRay(PointerPoint());
  if (Dragging()) MovePickedItemWithRay(ray);
  eng::RaycastHit hit;
  const bool found = world().Service<eng::PhysicsWorld>().Raycast(ray, raydistance, detectableLayer, hit);
  // Set anew on each call, so moving off a spot clears it and a release elsewhere cancels the
  // drag.
  dropablePoint = found && hit.collider->gameObject()->CompareTag(SharedPref::Dropable) ? hit.collider : nullptr;
}

void RayCasterPick_n_Drop::MovePickedItemWithRay(const eng::Ray& ray) {
  if (eng::GameObject* dragged = DraggedObject())
    dragged->transform().SetPosition(ray.GetPoint(rayDistanceToMovePickedItem));
}

void RayCasterPick_n_Drop::HandleOnMouseUp() {
  if (!Dragging()) return;
  const eng::Input& in = input();
  // `pointerUp` is tested as well as TouchExists so that a release still ends the drag if another
  // press is live in the same frame.
  if (!in.pointerUp() && TouchExists()) return;
  if (dropablePoint && DraggedObject()) CompleteDrop();
  else CancelDrop();
  pickableObject = nullptr;
  pickedChildren = nullptr;
  dropablePoint = nullptr;
}

void RayCasterPick_n_Drop::CompleteDrop() {
  // Counted before the event, so UpdateOnItemDrop listeners see a total that includes this drop. A
  // whole object returns below without raising that event.
  ++dropedObjCount;
  if (pickObjType == PickObjectType::WholeObject) {
    pickableObject->gameObject()->SetActive(false);
    return;
  }
  UpdateOnItemDrop.Invoke();
  eng::GameObject* container = pickableObject->gameObject();
  // The used child goes to the end so that the next pick, which takes child 0, gets a fresh one:
  // A, B, C becomes B, C, A with A hidden. After C is dropped none is active and the container is
  // switched off.
  pickedChildren->SetAsLastSibling();
  pickedChildren->SetActive(false);
  if (HasActiveChild(*container)) pickableObject->SetEnabled(true);
  else container->SetActive(false);
}

void RayCasterPick_n_Drop::CancelDrop() {
  if (eng::GameObject* dragged = DraggedObject()) dragged->transform().localPosition = pickableItemDefaultPosition;
  if (pickableObject) pickableObject->SetEnabled(true);
}

eng::GameObject* RayCasterPick_n_Drop::DraggedObject() const {
  // In child mode `pickableObject` is the container's collider, so the thing that moves is
  // `pickedChildren`.
  if (pickObjType == PickObjectType::FirstActiveChild) return pickedChildren.get();
  return pickableObject ? pickableObject->gameObject() : nullptr;
}

const eng::Input& RayCasterPick_n_Drop::input() const { return world().Service<eng::Input>(); }

// A touch in its last frame no longer counts, so a drag ends on the frame the finger lifts even
// when the next touch begins right after.
bool RayCasterPick_n_Drop::TouchExists() const {
  const eng::Input& in = input();
  for (const eng::Touch& touch : in.touches())
    if (touch.phase != eng::TouchPhase::Ended && touch.phase != eng::TouchPhase::Canceled) return true;
  return in.pointerHeld() && !in.pointerFromTouch();
}

eng::Vec2 RayCasterPick_n_Drop::PointerPoint() const {
  const eng::Input& in = input();
  return in.touchCount() > 0 ? in.GetTouch(0).position : in.pointerPosition();
}

}  // namespace game
