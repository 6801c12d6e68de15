// Scene data names of the tween library's types, read through the registry's field readers.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/data/Registry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenTypes.h"

namespace {

using eng::data::Json;
using eng::data::ReadContext;
using eng::tween::LoopType;
using eng::tween::TweenAnimation;
using eng::tween::TweenKind;

// The constructor fills the registry with the tween types, so each test starts with the names
// already known. Read then does what loading does: it looks up a field reader by its JSON key and
// lets it write into the component. Errors gather in context_, which the tests inspect afterwards.
class TweenRegistration : public test::TweenTest {
 protected:
  TweenRegistration() { eng::RegisterTweenTypes(registry_); }

  // Reads every field of `fields` into `component`; false on the first error.
  bool Read(eng::Component& component, const Json& fields) {
    // The name must be registered before this runs, because info is dereferenced below.
    const eng::data::TypeInfo* info = registry_.Find("TweenAnimation");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      eng::data::PlaceGuard place(context_, it.key());
      auto field = info->fields.find(it.key());
      // The lookup is tested first, since an unknown key has no reader to call. Fields before the
      // failing one keep the values already written.
      if (field == info->fields.end() || !field->second(component, it.value(), context_)) return false;
    }
    return true;
  }

  eng::data::ComponentRegistry registry_;
  ReadContext context_{"Store.json"};
};

TEST_F(TweenRegistration, AnimationIsMadeAndFilledFromSceneData) {
  const eng::data::TypeInfo* info = registry_.Find("TweenAnimation");
  ASSERT_NE(info, nullptr);
  eng::GameObject* shutter = Object("shutter");
  // The cast holds because the factory comes from the entry registered under this very name.
  auto* anim = static_cast<TweenAnimation*>(shutter->AddComponent(info->create()));
  ASSERT_TRUE(Read(*anim, Json::parse(R"({"kind": "LocalMove", "endValue": [0, 4, 0], "duration": 0.5,
      "delay": 0.25, "ease": "InOutSine", "loops": 2, "loopType": "Yoyo", "relative": true,
      "isFrom": false, "autoPlay": false, "realTime": true, "vibrato": 6, "elasticity": 0.5})")))
      << (context_.errors().empty() ? "" : context_.errors()[0].Text());
  EXPECT_EQ(anim->kind, TweenKind::LocalMove);
  EXPECT_EQ(anim->endValue, eng::Vec3(0, 4, 0));
  EXPECT_EQ(anim->ease, eng::Ease::InOutSine);
  EXPECT_EQ(anim->loopType, LoopType::Yoyo);
  EXPECT_EQ(anim->loops, 2);
  EXPECT_TRUE(anim->relative);
  EXPECT_TRUE(anim->realTime);
  EXPECT_EQ(anim->vibrato, 6);

  // Scene events call its methods by name.
  Frames(1);
  // With autoPlay false the tween waits, so the 75 frames below count from this call.
  info->methods.at("Play").call(anim, Json());
  // At 60 frames a second the delay takes 15 frames and the two passes of 0.5 s take 30 each, 75
  // in all. An even number of yoyo passes ends where it began, hence the zero position.
  Frames(75);  // delay, there, and back
  EXPECT_EQ(shutter->transform().localPosition, eng::Vec3(0, 0, 0));
  EXPECT_FALSE(anim->tween().IsPlaying());
  for (const char* method : {"Pause", "Restart", "Rewind", "Complete", "Kill"})
    EXPECT_TRUE(info->methods.count(method)) << method;
  EXPECT_TRUE(info->fields.count("onComplete"));
  EXPECT_TRUE(info->fields.count("target"));
}

TEST_F(TweenRegistration, UnknownEaseNamesTheFileAndThePlace) {
  eng::GameObject* g = Object();
  auto* anim = g->AddComponent<TweenAnimation>();
  EXPECT_FALSE(Read(*anim, Json::parse(R"({"ease": "OutQuadratic"})")));
  ASSERT_EQ(context_.errors().size(), 1u);
  const std::string text = context_.errors()[0].Text();
  EXPECT_NE(text.find("Store.json"), std::string::npos) << text;
  EXPECT_NE(text.find("ease"), std::string::npos) << text;
  EXPECT_NE(text.find("OutQuadratic"), std::string::npos) << text;
}

TEST_F(TweenRegistration, CurvesReadAsRecords) {
  eng::Curve curve;
  ASSERT_TRUE(eng::data::FieldCodec<eng::Curve>::Read(
      Json::parse(R"({"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}, {"time": 1, "value": 1}],
                      "interpolation": "Linear"})"),
      curve, context_));
  ASSERT_EQ(curve.keys.size(), 3u);
  EXPECT_EQ(curve.interpolation, eng::CurveInterpolation::Linear);
  // Time 0.25 lies halfway between the keys at 0 and 0.5, so linear interpolation gives (0 + 2) /
  // 2 = 1.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.0f);
  EXPECT_FALSE(eng::data::FieldCodec<eng::Curve>::Read(Json::parse(R"({"keyz": []})"), curve, context_));
}

}  // namespace
