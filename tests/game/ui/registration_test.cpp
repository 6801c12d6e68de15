// Scene values that the real scenes leave at their defaults reach their members when a scene
// sets them.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "engine/data/Registry.h"
#include "engine/physics/LayerMask.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/AudioController.h"
#include "game/ui/CashFly.h"
#include "game/ui/LoadingScript.h"
#include "game/ui/OpenHyperLink.h"
#include "support/RegisteredComponent.h"

namespace {

using eng::data::ComponentRegistry;

// Builds single components from short JSON texts through the global registry and checks that the
// values land in the right members. This covers keys that the scenes leave out, where a misspelt
// or unregistered key would otherwise go unnoticed. The constructor runs for each test, so the
// type registration is repeated within one process.
class SceneValues : public ::testing::Test {
 protected:
  SceneValues() { app::RegisterAllTypes(); }
  const ComponentRegistry& registry() { return ComponentRegistry::Global(); }
};

TEST_F(SceneValues, LevelManagerForcedLevelAndPlayerLayer) {
  auto m = test::BuildRegistered<game::LevelManager>(
      registry(), "LevelManager", R"({"playInEditor": true, "levelidToPlay": 4, "playerLayer": 256})");
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->playInEditor);
  EXPECT_EQ(m->levelidToPlay, 4);
  // The scene gives the layer as a mask, not as an index: 256 is 1 << 8, the mask of layer 8.
  EXPECT_EQ(m->playerLayer, eng::LayerMask::Only(8));
}

TEST_F(SceneValues, LoadingScreenTimingAndStart) {
  auto s = test::BuildRegistered<game::LoadingScript>(
      registry(), "LoadingScript", R"({"loadingFillTime": 1.5, "sceneToLoad": "1-MainMenu", "canLoadScene": true})");
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->loadingFillTime, 1.5f);
  EXPECT_EQ(s->sceneToLoad, "1-MainMenu");
  EXPECT_TRUE(s->canLoadScene);
}

TEST_F(SceneValues, FlyingCashDefaultsAndSettings) {
  // An empty object sets nothing, so these are the defaults of the class itself.
  auto defaults = test::BuildRegistered<game::CashFly>(registry(), "CashFly", "{}");
  ASSERT_TRUE(defaults);
  EXPECT_FLOAT_EQ(defaults->flyTime, 1.0f);
  EXPECT_FALSE(defaults->showOnlyFly);
  // Both values differ from the defaults checked above, so a key that is ignored shows up.
  auto set = test::BuildRegistered<game::CashFly>(registry(), "CashFly", R"({"flyTime": 0.5, "showOnlyFly": true})");
  ASSERT_TRUE(set);
  EXPECT_FLOAT_EQ(set->flyTime, 0.5f);
  EXPECT_TRUE(set->showOnlyFly);
}

TEST_F(SceneValues, PrivacyAddressesAndSceneNames) {
  auto link = test::BuildRegistered<game::OpenHyperLink>(
      registry(), "OpenHyperLink", R"({"privacyAndroid": "https://a/p", "privacyIos": "https://b/p"})");
  ASSERT_TRUE(link);
  // The two addresses differ, so registering them the wrong way round would fail here.
  EXPECT_EQ(link->privacyAndroid, "https://a/p");
  EXPECT_EQ(link->privacyIos, "https://b/p");
  auto gm = test::BuildRegistered<game::GameManager>(registry(), "GameManager", "{}");
  ASSERT_TRUE(gm);
  // Built from an empty object, so the gameplay scene's name comes from the class default.
  EXPECT_EQ(gm->gpSceneName, "2-MainGamePlay");
}

TEST_F(SceneValues, ClipTablesNameTheirEntriesByClipName) {
  // A clip can be given by its name or by its number: the first entry uses the name, and in the
  // second the number 55 must give billGenerated.
  auto audio = test::BuildRegistered<game::AudioController>(
      registry(), "AudioController",
      R"({"sfxAudios": [{"clipName": "barcodeScaning", "isLoop": true}, {"clipName": 55}]})");
  ASSERT_TRUE(audio);
  ASSERT_EQ(audio->sfxAudios.size(), 2u);
  EXPECT_EQ(audio->sfxAudios[0].clipName, game::ClipName::barcodeScaning);
  EXPECT_TRUE(audio->sfxAudios[0].isLoop);
  EXPECT_EQ(audio->sfxAudios[1].clipName, game::ClipName::billGenerated);
}

}  // namespace
