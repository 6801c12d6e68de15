// Characters drawn from simple shapes: what a figure does in an animator state, the joint angles
// of that action at a moment of it, and the shapes of the posed body.
//
// The body stands on its origin facing +Z: torso, head with hair and eyes, arms and legs of two
// segments each, and shoes. Angles are in degrees: `swing` turns a limb forward (+) or back,
// `spread` away from the body, `bend` folds the elbow forward or the knee back. Sizes are those of
// a 1.8 m figure; FigureLook::height scales the whole body and FigureLook::build its girth.
#pragma once

#include <array>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"
#include "engine/render/ShapeMesh.h"

namespace eng {

enum class FigureAction {
  Standing,
  Walking,
  PushingTrolley,
  SittingTyping,
  Sitting,
  HoldingOutCash,
  LookingAround,
  Surprised,
  Dancing,
};

// The action an animator state shows: the character states by name ("Idle", "Walking_Fast",
// "Walking_InStyle", "Siting&Type", "CashGiving", "LookingAroundStanding", "Surprised", ...),
// other names by what they contain ("Walk", "Sit", "Dance", ...); anything else stands.
FigureAction ActionFor(std::string_view state);

struct LimbPose {
  float swing = 0;
  float spread = 0;
  float bend = 0;
};

struct FigurePose {
  float lift = 0;       // hips raised (+) or lowered (-), metres
  float forward = 0;    // hips moved forward (+) or back, metres (a figure on a stool sits ahead of its spot)
  float lean = 0;       // torso forward (+) or back
  float headYaw = 0;    // to the figure's left (+)
  float headPitch = 0;  // down (+)
  LimbPose leftArm, rightArm, leftLeg, rightLeg;
};

// The pose `seconds` into the action; cyclic actions repeat.
FigurePose PoseFor(FigureAction action, float seconds);

// What the hands hold on top of the action, each from 0 (not at all) to 1: a trolley pushed
// with both hands, a basket hanging from the right hand, a box carried before the chest.
struct FigureGrip {
  float trolley = 0;
  float basket = 0;
  float box = 0;
};

// The arms of `pose` turned towards the grips, in proportion to each.
FigurePose WithGrip(FigurePose pose, const FigureGrip& grip);

enum class HairStyle { Short, Long, Bald };

struct FigureLook {
  float height = 1.8f;
  float build = 1.0f;  // girth of torso and limbs: below 1 slim, above 1 broad
  HairStyle hairStyle = HairStyle::Short;
  Color shirt{0.25f, 0.45f, 0.75f, 1};
  Color trousers{0.2f, 0.2f, 0.25f, 1};
  Color skin{0.93f, 0.76f, 0.62f, 1};
  Color hair{0.25f, 0.16f, 0.1f, 1};
  Color shoes{0.15f, 0.12f, 0.1f, 1};
};

struct FigurePart {
  ShapeKind shape = ShapeKind::Capsule;
  Mat4 local;  // from the part's own unit shape (already sized) to the figure's space
  Vec3 size = Vec3::One();
  Color color;
  float minPixels = 0;  // a detail of the face leaves the picture when smaller on screen
};

// The body's parts: torso, head, hair (crown and, for long hair, the fall behind the neck), the
// face (eye whites, irises, brows, mouth), arms with hands, legs with shoes, and a soft round
// shadow on the floor beneath the figure so it stands on the ground.
struct FigureBody {
  static constexpr int kPartCount = 24;
  std::array<FigurePart, kPartCount> parts;
  // Where the bones the game attaches things to lie, in the figure's space.
  Vec3 head, leftHand, rightHand;
};

FigureBody BuildFigure(const FigurePose& pose, const FigureLook& look);

// The bones alone, as BuildFigure places them: what the game's logic reads of a pose.
struct FigureBones {
  Vec3 head, leftHand, rightHand;
};
FigureBones BonesOf(const FigurePose& pose, const FigureLook& look);

// The arm on `side` (+1 right, -1 left) of `pose` turned so its hand lies on `target`, a point in
// the figure's space, or reaches straight towards it when it is out of reach; the elbow bends
// forward. `reached` says whether the hand is there.
LimbPose ArmReaching(const FigurePose& pose, const FigureLook& look, float side, Vec3 target, bool* reached = nullptr);

}  // namespace eng
