// Figure poses: state names to actions, actions to joint angles over time, and angles to the
// placed shapes of the body.
#include "engine/render/FigurePose.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/math/Quat.h"

namespace eng {

namespace {

// Body measures of a 1.8 m figure, metres.
constexpr float kHipHeight = 0.92f;
constexpr float kHipHalfWidth = 0.1f;
constexpr float kThigh = 0.46f, kShin = 0.41f, kLegThickness = 0.15f;  // the ankle above the floor
constexpr float kUpperArm = 0.3f, kForearm = 0.28f, kArmThickness = 0.1f;
constexpr float kForearmOfSleeve = 0.8f;  // the forearm's thickness, of the sleeve's: inside its facets
constexpr Vec3 kShoulder{0.24f, 0.5f, 0};  // from the hips, in the torso's frame
constexpr Vec3 kTorsoCentre{0, 0.28f, 0};
constexpr Vec3 kTorsoSize{0.4f, 0.66f, 0.24f};
constexpr Vec3 kHeadCentre{0, 0.72f, 0};
constexpr float kHead = 0.26f;
constexpr float kHand = 0.095f;
constexpr float kFeaturePixels = 2.5f;
// The contact shadow: a dark see-through disc just above the floor.
constexpr float kShadowHeight = 0.018f, kShadowWidth = 0.62f, kShadowDepth = 0.5f;
constexpr Color kShadow{0, 0, 0, 0.32f};

float Wave(float seconds, float hertz) { return std::sin(2 * kPi * hertz * seconds); }

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// One cycle lasts a second. At 0.25 s the wave is 1: the left leg is 25 degrees forward and
// straight, the right 25 back with its knee bent by 20, and the arms swing against the legs.
FigurePose Walk(float seconds) {
  FigurePose p;
  float s = Wave(seconds, 1.0f);
  // The absolute value gives two rises per cycle, one for each step.
  p.lift = 0.02f * std::fabs(Wave(seconds, 1.0f));
  p.leftLeg = {25 * s, 0, 20 * std::max(0.0f, -s)};
  p.rightLeg = {-25 * s, 0, 20 * std::max(0.0f, s)};
  p.leftArm = {-20 * s, 5, 15};
  p.rightArm = {20 * s, 5, 15};
  return p;
}

FigurePose Seated(float lean, float headPitch) {
  FigurePose p;
  // Brings the hips down to 0.47 m. With the thighs swung level and the knees bent 90, the shins
  // hang almost upright and the ankles end about 0.06 m above the floor.
  p.lift = -(kHipHeight - 0.47f);
  p.lean = lean;
  p.headPitch = headPitch;
  p.leftLeg = p.rightLeg = {90, 3, 90};
  return p;
}

}  // namespace

// Matching is case-sensitive and the first hit wins, so the order matters. "Walking_InStyle" also
// contains "Walk" and must come first, and a state naming both "Typ" and "Sit" counts as typing.
// Unknown states stand.
FigureAction ActionFor(std::string_view state) {
  if (state == "Walking_InStyle") return FigureAction::PushingTrolley;
  if (Contains(state, "Walk") || Contains(state, "Run")) return FigureAction::Walking;
  if (Contains(state, "Typ")) return FigureAction::SittingTyping;
  if (Contains(state, "Sit")) return FigureAction::Sitting;
  if (Contains(state, "Cash") || Contains(state, "Giving")) return FigureAction::HoldingOutCash;
  if (Contains(state, "LookingAround")) return FigureAction::LookingAround;
  if (Contains(state, "Surprise")) return FigureAction::Surprised;
  if (Contains(state, "Danc")) return FigureAction::Dancing;
  return FigureAction::Standing;
}

// Keeps no state: the same action and time give the same pose. Cases either adjust the standing
// pose set up here or replace it whole, and a replacement must come before that case's own
// adjustments.
FigurePose PoseFor(FigureAction action, float seconds) {
  FigurePose p;
  p.leftArm = p.rightArm = {0, 5, 5};
  // One breath takes four seconds. It survives only in the cases that leave lift alone; the
  // walking and seated poses bring their own.
  p.lift = 0.005f * Wave(seconds, 0.25f);  // breathing
  switch (action) {
    case FigureAction::Standing:
      break;
    case FigureAction::Walking:
      p = Walk(seconds);
      break;
    case FigureAction::PushingTrolley:
      p = Walk(seconds * 0.8f);
      p.lean = 6;
      p.leftArm = p.rightArm = {70, 8, 20};
      break;
    case FigureAction::SittingTyping: {
      p = Seated(6, 15);
      // Swings the bend between 49 and 61 degrees, with the hands in opposite phase.
      float tap = 6 * Wave(seconds, 5.0f);
      p.leftArm = {35, 8, 55 + tap};
      p.rightArm = {35, 8, 55 - tap};
      break;
    }
    case FigureAction::Sitting:
      p = Seated(15, 30);
      p.leftArm = p.rightArm = {25, 5, 45};
      break;
    case FigureAction::HoldingOutCash:
      p.rightArm = {80, 5, 10};
      p.headPitch = 10;
      break;
    case FigureAction::LookingAround:
      p.headYaw = 55 * Wave(seconds, 0.3f);
      p.headPitch = -5;
      break;
    case FigureAction::Surprised:
      p.lean = -8;
      p.headPitch = -12;
      // Falls from 0.04 m to nothing in the first quarter second; at 0.1 s it is 0.024.
      p.lift = 0.04f * std::max(0.0f, 1 - seconds * 4);  // a start at first
      p.leftArm = p.rightArm = {45, 55, 115};
      break;
    case FigureAction::Dancing: {
      float s = Wave(seconds, 1.0f);
      p.lift = 0.03f * std::fabs(Wave(seconds, 2.0f));
      p.lean = 5 * s;
      // The spread runs from 90 to 150 degrees, one arm rising as the other sinks.
      p.leftArm = {20, 120 + 30 * s, 30};
      p.rightArm = {20, 120 - 30 * s, 30};
      p.leftLeg = {10 * s, 8, 10};
      p.rightLeg = {-10 * s, 8, 10};
      break;
    }
  }
  return p;
}

namespace {

LimbPose Blend(const LimbPose& from, const LimbPose& to, float weight) {
  // Clamped so that a layer weight outside 0 to 1 cannot carry the arm past either pose.
  float w = std::clamp(weight, 0.0f, 1.0f);
  return {from.swing + (to.swing - from.swing) * w, from.spread + (to.spread - from.spread) * w,
          from.bend + (to.bend - from.bend) * w};
}

}  // namespace

FigurePose WithGrip(FigurePose pose, const FigureGrip& grip) {
  constexpr LimbPose kPushing{70, 8, 20};
  constexpr LimbPose kBasket{10, 12, 70};  // the forearm raised, so the basket hangs clear of the legs
  constexpr LimbPose kCarrying{25, 14, 90};  // a box held close before the waist
  pose.leftArm = Blend(Blend(pose.leftArm, kPushing, grip.trolley), kCarrying, grip.box);
  pose.rightArm = Blend(Blend(Blend(pose.rightArm, kPushing, grip.trolley), kBasket, grip.basket), kCarrying, grip.box);
  return pose;
}

namespace {

Vec3 SegmentEnd(Vec3 joint, const Quat& rotation, float length) {
  Vec3 down = rotation * Vec3{0, -1, 0};
  return joint + down * length;
}

// A limb segment hanging from `joint`, turned by `rotation` from straight down.
FigurePart Limb(Vec3 joint, const Quat& rotation, float length, float thickness, Color color) {
  Vec3 down = rotation * Vec3{0, -1, 0};
  return {ShapeKind::Capsule,
          Mat4::TRS(joint + down * (length * 0.5f), rotation, Vec3::One()),
          {thickness, length + thickness, thickness},
          color};
}

// Side +1 is the figure's right (+X), -1 its left.
Quat LimbRotation(const LimbPose& limb, float side) {
  // The swing applies first, then the spread about the forward axis. Only the spread is mirrored
  // by side; a positive swing brings either limb forward. At a swing of 90 the spread merely rolls
  // the limb about its own length.
  return Quat::AngleAxis(side * limb.spread, Vec3::Forward()) * Quat::AngleAxis(-limb.swing, Vec3::Right());
}

struct HairCap {
  Vec3 offset;  // from the head's centre
  Vec3 size;
};

// Long hair is a crown over the top and back of the head and a fall behind the neck to the
// shoulders, so none of it reaches round the jaw (from a few metres that reads as a beard).
constexpr HairCap kLongHairFall{{0, -0.14f, -0.085f}, {0.25f, 0.3f, 0.09f}};

HairCap HairOf(HairStyle style) {
  switch (style) {
    case HairStyle::Long:
      return {{0, 0.045f, -0.025f}, {0.285f, 0.22f, 0.285f}};
    case HairStyle::Bald:  // a fringe around the back of the head
      return {{0, -0.02f, -0.025f}, {0.262f, 0.12f, 0.25f}};
    case HairStyle::Short:
      break;
  }
  return {{0, 0.05f, -0.015f}, {0.275f, 0.19f, 0.275f}};
}

Vec3 HipsOf(const FigurePose& pose) { return {0, kHipHeight + pose.lift, pose.forward}; }

Quat TorsoOf(const FigurePose& pose) { return Quat::AngleAxis(pose.lean, Vec3::Right()); }

Vec3 ShoulderOf(const FigurePose& pose, const FigureLook& look, float side) {
  return HipsOf(pose) + TorsoOf(pose) * Vec3{kShoulder.x * look.build * side, kShoulder.y, kShoulder.z};
}


struct Arm {
  Vec3 shoulder, elbow, hand;
  Quat upper, forearm;
};

// The joints the bones and the upper body's shapes hang from, before the figure is scaled to its
// height.
struct UpperBody {
  Vec3 hips, headCentre;
  Quat torso, head;
  Arm left, right;
};

UpperBody UpperBodyOf(const FigurePose& pose, const FigureLook& look) {
  UpperBody u;
  u.hips = HipsOf(pose);
  u.torso = TorsoOf(pose);
  u.head = u.torso * Quat::AngleAxis(-pose.headYaw, Vec3::Up()) * Quat::AngleAxis(pose.headPitch, Vec3::Right());
  u.headCentre = u.hips + u.torso * kHeadCentre;
  for (float side : {-1.0f, 1.0f}) {
    const LimbPose& limb = side > 0 ? pose.rightArm : pose.leftArm;
    Arm& arm = side > 0 ? u.right : u.left;
    arm.upper = u.torso * LimbRotation(limb, side);
    arm.shoulder = ShoulderOf(pose, look, side);
    arm.elbow = SegmentEnd(arm.shoulder, arm.upper, kUpperArm);
    arm.forearm = arm.upper * Quat::AngleAxis(-limb.bend, Vec3::Right());
    arm.hand = SegmentEnd(arm.elbow, arm.forearm, kForearm);
  }
  return u;
}

float ScaleOf(const FigureLook& look) { return look.height / 1.8f; }

}  // namespace

FigureBones BonesOf(const FigurePose& pose, const FigureLook& look) {
  const UpperBody u = UpperBodyOf(pose, look);
  const float scale = ScaleOf(look);
  return {u.headCentre * scale, u.left.hand * scale, u.right.hand * scale};
}

FigureBody BuildFigure(const FigurePose& pose, const FigureLook& look) {
  FigureBody body;
  auto part = body.parts.begin();
  const UpperBody u = UpperBodyOf(pose, look);
  const Vec3 hips = u.hips;
  const Quat& torso = u.torso;

  const Vec3 girth{look.build, 1, look.build};
  *part++ = {ShapeKind::Capsule, Mat4::TRS(hips + torso * kTorsoCentre, torso, Vec3::One()), Vec3::Scale(kTorsoSize, girth),
             look.shirt};

  const Quat& head = u.head;
  const Vec3 headCentre = u.headCentre;
  auto onHead = [&](Vec3 offset, Vec3 size, ShapeKind shape, Color color) {
    return FigurePart{shape, Mat4::TRS(headCentre + head * offset, head, Vec3::One()), size, color};
  };
  *part++ = onHead({}, Vec3::One() * kHead, ShapeKind::Sphere, look.skin);
  const HairCap hair = HairOf(look.hairStyle);
  *part++ = onHead(hair.offset, hair.size, ShapeKind::Sphere, look.hair);
  const bool longHair = look.hairStyle == HairStyle::Long;
  *part++ = onHead(kLongHairFall.offset, longHair ? kLongHairFall.size : Vec3{}, ShapeKind::Capsule, look.hair);
  // The face's features are flat patches on the front of the head (width, height): a quad each
  // costs two triangles, and they leave the picture once the head is a few pixels across.
  const Quat facingForward = head * Quat::AngleAxis(90, Vec3::Right());
  auto feature = [&](Vec3 offset, float width, float height, Color color) {
    return FigurePart{ShapeKind::Plane, Mat4::TRS(headCentre + head * offset, facingForward, Vec3::One()),
                      {width, 0, height}, color, kFeaturePixels};
  };
  const Color white{0.96f, 0.96f, 0.94f, 1}, iris{0.22f, 0.16f, 0.1f, 1};
  for (float side : {-1.0f, 1.0f}) {
    *part++ = feature({0.05f * side, 0.02f, 0.119f}, 0.05f, 0.032f, white);
    *part++ = feature({0.05f * side, 0.018f, 0.122f}, 0.022f, 0.028f, iris);
    *part++ = feature({0.05f * side, 0.058f, 0.117f}, 0.055f, 0.012f, look.hair);
  }
  *part++ = feature({0, -0.06f, 0.118f}, 0.06f, 0.014f, {0.72f, 0.36f, 0.36f, 1});

  for (float side : {-1.0f, 1.0f}) {
    const Arm& arm = side > 0 ? u.right : u.left;
    *part++ = Limb(arm.shoulder, arm.upper, kUpperArm, kArmThickness * look.build, look.shirt);
    // Thinner than the sleeve by more than its facets cut in, so no skin shows through its end.
    *part++ = Limb(arm.elbow, arm.forearm, kForearm, kArmThickness * kForearmOfSleeve * look.build, look.skin);
    // A hand is a few pixels across in most views: a box, not a sphere, saves most of its triangles.
    *part++ = {ShapeKind::Box, Mat4::TRS(arm.hand, arm.upper, Vec3::One()), Vec3{0.8f, 1, 0.5f} * kHand * look.build,
               look.skin};

    const LimbPose& leg = side > 0 ? pose.rightLeg : pose.leftLeg;
    Quat thigh = LimbRotation(leg, side);
    const Vec3 hip = hips + Vec3{kHipHalfWidth * look.build * side, 0, 0};
    *part++ = Limb(hip, thigh, kThigh, kLegThickness * look.build, look.trousers);
    Quat shin = thigh * Quat::AngleAxis(leg.bend, Vec3::Right());
    const Vec3 knee = SegmentEnd(hip, thigh, kThigh);
    *part++ = Limb(knee, shin, kShin, kLegThickness * 0.9f * look.build, look.trousers);
    *part++ = {ShapeKind::Box,
               Mat4::TRS(SegmentEnd(knee, shin, kShin) + shin * Vec3{0, -0.015f, 0.05f}, shin, Vec3::One()),
               {0.11f, 0.07f, 0.24f},
               look.shoes};
  }

  *part++ = {ShapeKind::Cylinder, Mat4::Translate({0, kShadowHeight, pose.forward}),
             {kShadowWidth * look.build, 0, kShadowDepth * look.build}, kShadow};  // no sides: its top only

  const float scale = ScaleOf(look);
  const Mat4 toFigure = Mat4::Scale(Vec3::One() * scale);
  for (FigurePart& p : body.parts) p.local = toFigure * p.local;
  body.head = headCentre * scale;
  body.leftHand = u.left.hand * scale;
  body.rightHand = u.right.hand * scale;
  return body;
}

// The hand lies at upper * (0, -(U + F cos bend), F sin bend) from the shoulder: the bend sets
// its distance, the swing and spread its direction.
LimbPose ArmReaching(const FigurePose& pose, const FigureLook& look, float side, Vec3 target, bool* reached) {
  const float scale = ScaleOf(look);
  const Vec3 d = TorsoOf(pose).Inverse() * (target * (1 / scale) - ShoulderOf(pose, look, side));
  const float reach = kUpperArm + kForearm, shortest = kUpperArm - kForearm + 0.02f;
  const float distance = std::clamp(d.Length(), shortest, reach);
  if (reached) *reached = d.Length() <= reach;
  const float cosBend = (distance * distance - kUpperArm * kUpperArm - kForearm * kForearm) / (2 * kUpperArm * kForearm);
  LimbPose arm;
  arm.bend = std::acos(std::clamp(cosBend, -1.0f, 1.0f)) * kRad2Deg;
  const float hang = std::atan2(kForearm * std::sin(arm.bend * kDeg2Rad), kUpperArm + kForearm * std::cos(arm.bend * kDeg2Rad));
  const float down = std::sqrt(d.x * d.x + d.y * d.y);
  arm.spread = side * std::atan2(d.x, -d.y) * kRad2Deg;
  arm.swing = (std::atan2(d.z, down) - hang) * kRad2Deg;
  return arm;
}

}  // namespace eng
