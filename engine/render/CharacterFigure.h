// A character drawn as a figure of simple shapes, posed each frame from its animator's state
// (see FigurePose.h). A figure whose animator stands idle but whose object moves walks, so an
// avatar moved by a controller does not glide; walking figures step at a pace that matches the
// speed they move at. The hands hold what the animator says: a layer named "Trolley" or
// "Basket" raises those grips by its weight, a controller whose name has "Carry" carries a box. The head and hand bones the game attaches things
// to (objects named "Head", "LeftHand", "RightHand" below the figure, as Animator makes them)
// follow the pose. A figure with `hideWithin` is not drawn while the eye is that close to its
// middle line (feet to head): a camera pushed close by a wall never shows the inside of a head.
#pragma once

#include "engine/character/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/FigurePose.h"

namespace eng {

class RenderScene;
class CharacterFigure;

// Something in the world that shapes a figure's pose beyond its action: a seat sat on, a thing
// the hands hold on to. It is asked each time the figure is posed, after the grips.
class FigurePoser {
 public:
  virtual void Adjust(const CharacterFigure& figure, FigurePose& pose) = 0;

 protected:
  ~FigurePoser() = default;
};

class CharacterFigure : public Component {
 public:
  Ref<Animator> animator;  // empty: the Animator on the figure's own object, if any
  FigureLook look;
  float hideWithin = 0;  // metres; 0 always draws

  bool HiddenFrom(Vec3 eye) const;

  FigureAction action() const { return action_; }
  // As posed in the last LateUpdate, in the figure's object space. The shapes are made when first
  // asked for after a pose: a headless run moves the bones and never draws.
  const FigureBody& body() const;

  // Whoever sets a poser clears it (nullptr) before it goes.
  void SetPoser(FigurePoser* poser) { poser_ = poser; }
  FigurePoser* poser() const { return poser_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Pose();
  void MoveBones();
  void FindBones();

  RenderScene* scene_ = nullptr;
  FigurePoser* poser_ = nullptr;
  FigureAction action_ = FigureAction::Standing;
  FigurePose pose_;  // with the grips applied
  FigureBones bones_;
  mutable FigureBody body_;
  mutable bool bodyStale_ = true;
  Vec3 lastPosition_;
  bool placed_ = false;
  float walkPhase_ = 0;  // seconds into the walk cycle, advanced with the figure's speed
  Ref<GameObject> head_, leftHand_, rightHand_;  // the bones the pose moves, found once
  bool bonesLooked_ = false;
};

}  // namespace eng
