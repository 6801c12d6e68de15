// The game manager's day and night switch, and the sky names of scene data.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/ReadContext.h"
#include "engine/platform/RenderSettings.h"
#include "game/core/GameManager.h"
#include "support/WorldFixture.h"

namespace {

using eng::SkyMaterial;
using game::GameManager;

// Starts each test with the light on and a manager whose two skies are set by hand, day first and
// then night. Sky() reads the name from the render settings, so the tests check what is really
// shown and not what the manager believes.
class GameManagerSky : public test::WorldTest {
 protected:
  GameManagerSky() {
    light_ = eng::GameObject::Create("OuterLight");
    manager_ = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager_->outerLight = light_;
    manager_->skyMat = {SkyMaterial::Day(), SkyMaterial::Night()};
  }
  const std::string& Sky() { return world().Service<eng::RenderSettings>().skybox().name; }

  eng::GameObject* light_;
  GameManager* manager_;
};

TEST_F(GameManagerSky, DayWhileTheDaySkyIsShownLeavesTheLightAsItIs) {
  ASSERT_EQ(Sky(), "DaySky");
  // The light is switched off by hand first. With the day sky already showing, a call that turned
  // the light on regardless would be caught here.
  light_->SetActive(false);
  manager_->SetSkyMaterial(true);
  EXPECT_FALSE(light_->activeSelf());
  EXPECT_EQ(Sky(), "DaySky");
}

TEST_F(GameManagerSky, NightAlwaysTurnsTheLightOffAndDayBringsItBack) {
  manager_->SetSkyMaterial(false);
  EXPECT_FALSE(light_->activeSelf());
  EXPECT_EQ(Sky(), "NightSky");
  // Night is requested again with its sky already showing. Unlike day, it must still switch the
  // light off, so the light is turned on in between.
  light_->SetActive(true);
  manager_->SetSkyMaterial(false);
  EXPECT_FALSE(light_->activeSelf());

  manager_->SetSkyMaterial(true);
  EXPECT_TRUE(light_->activeSelf());
  EXPECT_EQ(Sky(), "DaySky");
  EXPECT_EQ(world().Service<eng::RenderSettings>().ambientLight(), SkyMaterial::Day().ambient);
}

TEST(SkyNames, ReadTheEnginesTwoSkiesAndNameTheFileAndPlaceOfAnythingElse) {
  eng::data::ReadContext ctx("scenes/2-MainGamePlay.json");
  SkyMaterial sky;
  EXPECT_TRUE(eng::data::FieldCodec<SkyMaterial>::Read("NightSky", sky, ctx));
  EXPECT_EQ(sky, SkyMaterial::Night());
  EXPECT_TRUE(eng::data::FieldCodec<SkyMaterial>::Read("DaySky", sky, ctx));
  EXPECT_EQ(sky, SkyMaterial::Day());
  {
    // The guard adds "skyMat" to the place only for this block, which is where "/skyMat" in the
    // expected error comes from.
    eng::data::PlaceGuard place(ctx, "skyMat");
    EXPECT_FALSE(eng::data::FieldCodec<SkyMaterial>::Read("Sunset", sky, ctx));
  }
  ASSERT_EQ(ctx.errors().size(), 1u);
  EXPECT_EQ(ctx.errors()[0].Text(),
            "scenes/2-MainGamePlay.json: /skyMat: expected a sky name, \"DaySky\" or \"NightSky\"");
}

}  // namespace
