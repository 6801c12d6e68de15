// Drag-and-drop restocking. It sits on the object of a pointer-mode PlayerCamRayCaster and
// reads what that caster's touch (or click) began on: a "Pickable" collider starts a drag, the
// dragged item floats under the pointer, and a release over a "Dropable" collider counts as a
// drop; a release anywhere else puts the item back where it was.
//   WholeObject       the touched object itself is dragged; a drop hides it
//   FirstActiveChild  the touched object is a container (an open box's product group) and its
//                     first child is dragged; a drop hides that child and moves it behind its
//                     siblings, so the next drag takes the next product still shown
// The drop counter and the two callback lists are shared by the whole program; level scripts
// reset the counter, add their shelf's callback to UpdateOnItemDrop and wait on the counter.
// Everything shared is cleared whenever the gameplay scene loads (ResetShared), and a callback
// whose owner is gone is never called.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/OwnedEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/interaction/PlayerCamRayCaster.h"

namespace eng {
class Input;
}

namespace game {

class RayCasterPick_n_Drop : public eng::Component {
 public:
  enum class PickObjectType { WholeObject = 0, FirstActiveChild = 1 };

  static inline int dropedObjCount = 0;
  static inline eng::OwnedEvent UpdateOnItemPick;
  static inline eng::OwnedEvent UpdateOnItemDrop;  // FirstActiveChild drops only

  eng::Ref<PlayerCamRayCaster> mainRayCaster;  // the caster on this object, taken on load
  float raydistance = 20;                      // copied from the caster on load
  eng::LayerMask detectableLayer;              // copied from the caster on load
  eng::Ref<eng::Collider> pickableObject;      // set while a drag is under way
  eng::Ref<eng::GameObject> pickedChildren;    // the dragged child (FirstActiveChild)
  PickObjectType pickObjType = PickObjectType::FirstActiveChild;
  eng::Ref<eng::Collider> dropablePoint;       // the drop point under the pointer
  float rayDistanceToMovePickedItem = 0.6f;    // metres from the camera the item floats at
  eng::Vec3 pickableItemDefaultPosition;       // local position when the drag began

  // Clears the drop counter and both callback lists.
  static void ResetShared();

  bool Dragging() const { return bool(pickableObject); }
  void WorkWithPickableItem();
  void DetectDropablePoint();
  void MovePickedItemWithRay(const eng::Ray& ray);
  void HandleOnMouseUp();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // What moves with the pointer: the picked child, or the picked object itself.
  eng::GameObject* DraggedObject() const;
  const eng::Input& input() const;
  // A finger is down and not lifting, or the mouse's primary button is held.
  bool TouchExists() const;
  eng::Vec2 PointerPoint() const;
  void CompleteDrop();
  void CancelDrop();
};

}  // namespace game
