#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/FigurePose.h"
#include "engine/render/ShapeMesh.h"

namespace {

using eng::FigureAction;
using eng::Vec3;

TEST(FigurePose, TheCharactersStatesShowTheirActions) {
  struct Case {
    const char* state;
    FigureAction action;
  };
  // Names are matched as spelled here, odd spellings included. "Walking_InStyle" has its own
  // action, so a test for the prefix "Walking" alone would not do, and the empty name and
  // "BoxOpen" show the standing figure.
  const Case cases[] = {
      {"Idle", FigureAction::Standing},
      {"", FigureAction::Standing},
      {"Walking_Fast", FigureAction::Walking},
      {"Walking", FigureAction::Walking},
      {"Walking_InStyle", FigureAction::PushingTrolley},
      {"Siting&Type", FigureAction::SittingTyping},
      {"SadlySitting", FigureAction::Sitting},
      {"CashGiving", FigureAction::HoldingOutCash},
      {"LookingAroundStanding", FigureAction::LookingAround},
      {"LookingAroundNervious", FigureAction::LookingAround},
      {"Surprised", FigureAction::Surprised},
      {"Dancing", FigureAction::Dancing},
      {"BoxOpen", FigureAction::Standing},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::ActionFor(c.state), c.action) << c.state;
}

// Runs pose and build in one step; callers change only the input they are testing.
eng::FigureBody Posed(FigureAction action, float seconds = 0.3f, float height = 1.8f) {
  eng::FigureLook look;
  look.height = height;
  return eng::BuildFigure(eng::PoseFor(action, seconds), look);
}

// Transforming the zero point gives a part's middle, so this is the height of the lowest middle,
// not of the lowest surface. The large start value gives way to the first part.
float Lowest(const eng::FigureBody& body) {
  float low = 1e9f;
  for (const auto& part : body.parts) low = std::min(low, part.local.MultiplyPoint3x4({}).y);
  return low;
}

TEST(FigurePose, AStandingFigureHasItsHeadAtTheTopAndHandsAtTheHips) {
  auto body = Posed(FigureAction::Standing);
  // The head's middle sits at about 0.91 of the 1.8 m height, which leaves room for the upper half
  // of the head.
  EXPECT_NEAR(body.head.y, 1.64f, 0.05f);
  EXPECT_NEAR(body.rightHand.y, 0.85f, 0.12f);
  EXPECT_GT(body.rightHand.x, 0.15f);  // the right hand on the figure's right (+X)
  EXPECT_LT(body.leftHand.x, -0.15f);
  EXPECT_GT(Lowest(body), 0.0f);  // nothing sinks into the floor
  EXPECT_LT(Lowest(body), 0.1f);
}

TEST(FigurePose, ASittingFigureIsLowerWithItsKneesForward) {
  auto standing = Posed(FigureAction::Standing);
  auto sitting = Posed(FigureAction::SittingTyping);
  EXPECT_LT(sitting.head.y, standing.head.y - 0.35f);
  // Typing: the hands are held out in front, above the lap.
  EXPECT_GT(sitting.rightHand.z, 0.25f);
  EXPECT_GT(sitting.leftHand.z, 0.25f);
}

TEST(FigurePose, HoldingOutCashRaisesTheRightHandForward) {
  auto standing = Posed(FigureAction::Standing);
  auto giving = Posed(FigureAction::HoldingOutCash);
  EXPECT_GT(giving.rightHand.z, standing.rightHand.z + 0.4f);
  EXPECT_GT(giving.rightHand.y, standing.rightHand.y + 0.3f);
  // Only the right arm acts; the left hand has to stay where it is when standing.
  EXPECT_NEAR(giving.leftHand.z, standing.leftHand.z, 1e-3f);
}

TEST(FigurePose, ASurprisedFigureThrowsUpBothHands) {
  auto body = Posed(FigureAction::Surprised, 1.0f);
  // 1.35 m is three quarters of the 1.8 m height, well above the 0.85 m at which the hands hang.
  EXPECT_GT(body.rightHand.y, 1.35f);
  EXPECT_GT(body.leftHand.y, 1.35f);
}

TEST(FigurePose, WalkingSwingsTheArmsInTurnOverACycle) {
  // A quarter and three quarters into the one-second stride the arms are furthest apart.
  auto first = Posed(FigureAction::Walking, 0.25f);
  auto second = Posed(FigureAction::Walking, 0.75f);
  // Both halves of the cycle are checked, because arms held in one fixed uneven pose would pass
  // the first line alone.
  EXPECT_GT(first.rightHand.z, first.leftHand.z + 0.1f);
  EXPECT_GT(second.leftHand.z, second.rightHand.z + 0.1f);
}

TEST(FigurePose, LookingAroundTurnsTheHeadBothWays) {
  auto a = eng::PoseFor(FigureAction::LookingAround, 0.8f);
  auto b = eng::PoseFor(FigureAction::LookingAround, 2.5f);
  // The two moments fall on opposite sides of the sweep, so a head that turned one way only would
  // fail; the standing pose serves as the control with no turn at all.
  EXPECT_GT(a.headYaw, 30.0f);
  EXPECT_LT(b.headYaw, -30.0f);
  EXPECT_EQ(eng::PoseFor(FigureAction::Standing, 0.8f).headYaw, 0.0f);
}

TEST(FigurePose, TheHeightScalesTheWholeBody) {
  auto tall = Posed(FigureAction::Standing, 0.3f, 1.8f);
  auto short_ = Posed(FigureAction::Standing, 0.3f, 1.2f);
  // The ratio is two thirds, so a head at 1.64 m comes down to about 1.09 m. The sideways reach of
  // the hand shrinks by the same ratio.
  EXPECT_NEAR(short_.head.y, tall.head.y * (1.2f / 1.8f), 1e-4f);
  EXPECT_NEAR(short_.rightHand.x, tall.rightHand.x * (1.2f / 1.8f), 1e-4f);
}

// Headless runs place the bones without building the shapes; both must agree to the bit, or play
// would differ between the window and a headless run.
TEST(FigurePose, TheBonesAloneLieExactlyWhereTheBuiltBodyHasThem) {
  eng::FigureLook broadShort;
  broadShort.build = 1.25f;
  broadShort.height = 1.2f;
  for (const eng::FigureLook& look : {eng::FigureLook{}, broadShort})
    for (FigureAction action : {FigureAction::Standing, FigureAction::Walking, FigureAction::PushingTrolley,
                                FigureAction::SittingTyping, FigureAction::HoldingOutCash, FigureAction::Surprised,
                                FigureAction::Dancing}) {
      const eng::FigurePose pose = eng::WithGrip(eng::PoseFor(action, 0.37f), {0.5f, 0.25f, 0});
      const eng::FigureBody body = eng::BuildFigure(pose, look);
      const eng::FigureBones bones = eng::BonesOf(pose, look);
      EXPECT_EQ(bones.head, body.head) << static_cast<int>(action);
      EXPECT_EQ(bones.leftHand, body.leftHand) << static_cast<int>(action);
      EXPECT_EQ(bones.rightHand, body.rightHand) << static_cast<int>(action);
    }
}

// A capsule part's mesh vertex where the renderer puts it: round ends of the thinner diameter.
Vec3 Placed(const eng::FigurePart& part, const eng::MeshVertex& v) {
  const float diameter = std::min(part.size.x, part.size.z);
  Vec3 local = Vec3::Scale(v.position, part.size);
  if (v.cap != 0) local.y = v.position.y * diameter + v.cap * 0.5f * (part.size.y - diameter);
  return part.local.MultiplyPoint3x4(local);
}

// Whether `p` lies inside the convex capsule `part` drawn with `mesh`, clear of every face.
bool Inside(const eng::FigurePart& part, const eng::ShapeMesh& mesh, Vec3 p) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = Placed(part, mesh.vertices[mesh.indices[i]]), b = Placed(part, mesh.vertices[mesh.indices[i + 1]]),
               c = Placed(part, mesh.vertices[mesh.indices[i + 2]]);
    if (Vec3::Dot(Vec3::Cross(b - a, c - a), p - a) >= 0) return false;
  }
  return true;
}

// The forearm's round end at the elbow (the capsule's top half) stays inside the sleeve's faceted
// end however far the elbow bends, so no skin shows through the sleeve; only the coarse mesh, a
// few pixels across, is let off.
TEST(FigurePose, NoForearmShowsThroughItsSleeve) {
  eng::FigureLook broad;
  broad.build = 1.25f;
  for (const eng::FigureLook& look : {eng::FigureLook{}, broad})
    for (float bend : {0.0f, 30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
      eng::FigurePose pose;
      pose.leftArm = pose.rightArm = {40, 10, bend};
      const eng::FigureBody body = eng::BuildFigure(pose, look);
      int arms = 0;
      for (size_t i = 1; i < body.parts.size(); ++i) {
        const eng::FigurePart &sleeve = body.parts[i - 1], &forearm = body.parts[i];
        if (forearm.color != look.skin || forearm.shape != eng::ShapeKind::Capsule || sleeve.color != look.shirt ||
            sleeve.shape != eng::ShapeKind::Capsule)
          continue;
        ++arms;
        for (eng::MeshDetail sleeveDetail : {eng::MeshDetail::Fine, eng::MeshDetail::Medium})
          for (const eng::MeshVertex& v : eng::MeshOf(eng::ShapeKind::Capsule, eng::MeshDetail::Fine).vertices) {
            if (v.cap <= 0) continue;
            ASSERT_TRUE(Inside(sleeve, eng::MeshOf(eng::ShapeKind::Capsule, sleeveDetail), Placed(forearm, v)))
                << "bend " << bend << ", build " << look.build << ", sleeve detail " << static_cast<int>(sleeveDetail);
          }
      }
      EXPECT_EQ(arms, 2);
    }
}

}  // namespace

namespace {

TEST(FigureLooks, BuildWidensTheBodyAndHairStylesDifferInShape) {
  eng::FigureLook slim, broad;
  slim.build = 0.85f;
  broad.build = 1.25f;
  // One pose serves all the bodies here, so a difference between them can come only from the look.
  const eng::FigurePose pose = eng::PoseFor(FigureAction::Standing, 0);
  auto slimBody = eng::BuildFigure(pose, slim), broadBody = eng::BuildFigure(pose, broad);
  // A ratio of about 1.47. The part indices here and below rely on the order in which BuildFigure
  // lays out the parts.
  EXPECT_NEAR(broadBody.parts[0].size.x / slimBody.parts[0].size.x, 1.25f / 0.85f, 1e-3f);  // the torso
  EXPECT_GT(broadBody.rightHand.x, slimBody.rightHand.x);  // shoulders further apart
  EXPECT_NEAR(broadBody.head.y, slimBody.head.y, 1e-4f);   // no taller

  eng::FigureLook look;
  Vec3 sizes[3];
  const eng::HairStyle styles[] = {eng::HairStyle::Short, eng::HairStyle::Long, eng::HairStyle::Bald};
  for (int i = 0; i < 3; ++i) {
    look.hairStyle = styles[i];
    // Sizes are kept in the order of the styles: 0 short, 1 long, 2 bald.
    sizes[i] = eng::BuildFigure(pose, look).parts[2].size;  // the hair
  }
  EXPECT_GT(sizes[1].y, sizes[0].y);  // long hair falls lower
  EXPECT_LT(sizes[2].y, sizes[0].y);  // a fringe only
}

TEST(FigureLooks, GripsBendTheArmsRoundWhatTheHandsHold) {
  const eng::FigurePose walking = eng::PoseFor(FigureAction::Walking, 0.25f);
  struct Case {
    const char* name;
    // Three weights in the order trolley, basket, box, where 1 is a full grip.
    eng::FigureGrip grip;
    bool leftMoves, rightMoves;
  };
  const Case cases[] = {
      {"nothing", {}, false, false},
      {"trolley", {1, 0, 0}, true, true},
      {"basket", {0, 1, 0}, false, true},
      {"box", {0, 0, 1}, true, true},
  };
  for (const Case& c : cases) {
    eng::FigurePose held = eng::WithGrip(walking, c.grip);
    // Compared exactly, so an arm that holds nothing must keep its walking angle unchanged, not
    // merely close to it.
    EXPECT_EQ(held.leftArm.swing != walking.leftArm.swing, c.leftMoves) << c.name;
    EXPECT_EQ(held.rightArm.swing != walking.rightArm.swing, c.rightMoves) << c.name;
    EXPECT_FLOAT_EQ(held.leftLeg.swing, walking.leftLeg.swing) << c.name;  // the legs walk on
  }
  // A full trolley grip replaces the walking angle with 70 degrees, and half a grip lands midway:
  // an arm at 10 would go to (10 + 70) / 2 = 40.
  EXPECT_FLOAT_EQ(eng::WithGrip(walking, {1, 0, 0}).rightArm.swing, 70);
  EXPECT_FLOAT_EQ(eng::WithGrip(walking, {0.5f, 0, 0}).rightArm.swing, (walking.rightArm.swing + 70) / 2);
}

}  // namespace

namespace {

TEST(FigureReach, AnArmTurnedToATargetInReachPutsItsHandThere) {
  struct Case {
    const char* name;
    float side;
    Vec3 target;  // in the figure's space
    float lean, forward, height;
  };
  const Case cases[] = {
      {"right, ahead at the chest", 1, {0.3f, 1.3f, 0.35f}, 0, 0, 1.8f},
      {"left, low at the side", -1, {-0.35f, 1.0f, 0.1f}, 0, 0, 1.8f},
      {"right, across the body", 1, {-0.05f, 1.2f, 0.3f}, 0, 0, 1.8f},
      {"left, leaning and seated forward", -1, {-0.2f, 0.95f, 0.7f}, 22, 0.3f, 1.68f},
      {"right, above the shoulder", 1, {0.25f, 1.7f, 0.2f}, 10, 0, 1.6f},
  };
  for (const Case& c : cases) {
    eng::FigureLook look;
    look.height = c.height;
    eng::FigurePose pose;
    pose.lean = c.lean;
    pose.forward = c.forward;
    bool reached = false;
    (c.side > 0 ? pose.rightArm : pose.leftArm) = eng::ArmReaching(pose, look, c.side, c.target, &reached);
    const eng::FigureBody body = eng::BuildFigure(pose, look);
    EXPECT_TRUE(reached) << c.name;
    EXPECT_LT(Vec3::Distance(c.side > 0 ? body.rightHand : body.leftHand, c.target), 1e-3f) << c.name;
  }
}

TEST(FigureReach, ATargetOutOfReachIsPointedAtWithAStraightArm) {
  const eng::FigureLook look;
  eng::FigurePose pose;
  const Vec3 far{0.2f, 1.4f, 2.0f};
  bool reached = true;
  pose.rightArm = eng::ArmReaching(pose, look, 1, far, &reached);
  EXPECT_FALSE(reached);
  EXPECT_NEAR(pose.rightArm.bend, 0, 1e-2f);
  const eng::FigureBody body = eng::BuildFigure(pose, look);
  const Vec3 reachedTo = body.rightHand;
  // The hand lies on the line from the shoulder to the target, an arm's length out.
  const eng::FigureBody resting = eng::BuildFigure(eng::FigurePose{}, look);
  EXPECT_GT(reachedTo.z, resting.rightHand.z + 0.4f);
  EXPECT_LT(Vec3::Distance(reachedTo, far), Vec3::Distance(resting.rightHand, far) - 0.4f);
}

TEST(FigureReach, HipsMovedForwardCarryTheBodyAndItsShadow) {
  eng::FigurePose pose;
  pose.forward = 0.3f;
  const eng::FigureBody moved = eng::BuildFigure(pose, {}), still = eng::BuildFigure({}, {});
  EXPECT_NEAR(moved.head.z - still.head.z, 0.3f, 1e-4f);
  const eng::FigurePart& shadow = moved.parts.back();
  EXPECT_NEAR(shadow.local.at(2, 3), 0.3f, 1e-4f);
}

}  // namespace
