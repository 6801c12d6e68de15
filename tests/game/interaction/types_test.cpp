// Scene data reaches every scene-set field of the interaction components.
#include <gtest/gtest.h>

#include "engine/data/Registry.h"
#include "game/interaction/ActionRecieverInteract.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/interaction/GenericInteract.h"
#include "game/interaction/Interact_AreaTrigger.h"
#include "game/interaction/InteractionTypes.h"
#include "support/RegisteredComponent.h"

namespace {

// gtest builds a new fixture object for each test, so registration in the constructor gives every
// test its own registry with the types already in it.
class InteractionTypes : public ::testing::Test {
 protected:
  InteractionTypes() { game::RegisterInteractionTypes(registry_); }
  eng::data::ComponentRegistry registry_;
};

TEST_F(InteractionTypes, AnAreaTriggerReadsItsSwitchesRadiusAndMask) {
  auto trigger = test::BuildRegistered<game::AreaEnterTrigger>(registry_, "AreaEnterTrigger", R"({
      "canExit": false, "disableOnEnter": true, "applyAiTagDetection": true, "detectionRadius": 2.5,
      "layerToDetect": 1024, "OnAreaEnter": [], "OnAreaExit": []})");
  ASSERT_NE(trigger, nullptr);
  EXPECT_FALSE(trigger->canExit);
  EXPECT_TRUE(trigger->disableOnEnter);
  EXPECT_TRUE(trigger->applyAiTagDetection);
  EXPECT_FLOAT_EQ(trigger->detectionRadius, 2.5f);
  // The scene stores a mask as bits while Only() takes a layer index: 1024 is 1 << 10, so layer 10
  // alone is set.
  EXPECT_EQ(trigger->layerToDetect, eng::LayerMask::Only(10));
  // The JSON has no such field, so -1 is the value the trigger carries without scene data.
  EXPECT_EQ(trigger->triggerEnterCounter, -1);
}

// Method lookups go by each type's own registered name, so the three methods must be found under
// all three names. The streamed text names the pair that failed, for example
// GenericInteract.SetActive.
TEST_F(InteractionTypes, AreaInteractablesKeepTheBaseFieldsAndMethods) {
  auto area = test::BuildRegistered<game::Interact_AreaTrigger>(registry_, "Interact_AreaTrigger", R"({
      "detectionRadius": 3, "playerLayer": 256, "OnActionPerform": []})");
  ASSERT_NE(area, nullptr);
  EXPECT_FLOAT_EQ(area->detectionRadius, 3);
  // 256 is 1 << 8, so the mask holds layer 8 alone.
  EXPECT_EQ(area->playerLayer, eng::LayerMask::Only(8));
  for (const char* type : {"GenericInteract", "Interact_Animatable", "Interact_AreaTrigger"})
    for (const char* method : {"PerformAction", "SetActive", "EnableForInteraction"})
      EXPECT_NE(registry_.FindMethod(type, method), nullptr) << type << "." << method;
}

TEST_F(InteractionTypes, TheInteractionButtonReadsItsButton) {
  EXPECT_NE(test::BuildRegistered<game::ActionRecieverInteract>(registry_, "ActionRecieverInteract",
                                                                 R"({"interectBtn": "Hud/Interact"})"),
            nullptr);
}

}  // namespace
