/*
 * Tests when scene loads take effect and what they leave in the world. A request is only queued;
 * the scene appears at the end of a frame with Awake and OnEnable done, and Start follows one
 * frame later. The tests therefore alternate requests with stepped frames and compare the shared
 * journal of lifecycle calls. They cover single, additive, held-back and failing loads.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"

namespace {

using datatest::Journal;
using datatest::Probe;
using eng::LoadSceneMode;
using Strings = std::vector<std::string>;

class SceneLoading : public datatest::DataTest {
 protected:
  SceneLoading() { eng::data::Assets::SetRoot(SM_TEST_DATA_DIR "/engine_data"); }
  eng::SceneManager& scenes() { return world().scenes(); }
  bool Loaded(const std::string& name) { return scenes().GetSceneByName(name) != nullptr; }
};

TEST_F(SceneLoading, ALoadHappensAtTheEndOfTheFrameAndStartFollowsOnTheNext) {
  scenes().LoadScene("Menu");
  EXPECT_FALSE(Loaded("Menu"));
  Frames(1);
  ASSERT_TRUE(Loaded("Menu"));
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Menu");
  EXPECT_EQ(Journal(), (Strings{"menu.Awake", "menu.OnEnable"}));
  EXPECT_TRUE(Find("MenuCanvas")->GetComponent<Probe>()->buddyBoundAtAwake);
  Frames(1);
  EXPECT_EQ(Journal().back(), "menu.Start");
  EXPECT_EQ(Find("MenuCanvas")->GetComponent<Probe>()->updates, 1);
}

TEST_F(SceneLoading, AsyncProgressHoldsAtNineTenthsUntilActivationIsAllowed) {
  auto op = scenes().LoadSceneAsync("Gameplay");
  // This has to be set before the first frame is stepped, since an async load that is allowed to
  // activate can complete within one frame.
  op->allowSceneActivation = false;
  EXPECT_EQ(op->progress(), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // Waiting longer changes nothing: the operation stays at 0.9 and the scene stays absent until
  // the flag is set.
  Frames(30);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(Loaded("Gameplay"));
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  ASSERT_TRUE(Loaded("Gameplay"));
  EXPECT_EQ(Find("Store/Door")->transform().position(), (eng::Vec3{0, 0, 10}));
}

TEST_F(SceneLoading, ASingleLoadReplacesEveryLoadedSceneButKeepsPersistentObjects) {
  ASSERT_TRUE(LoadNow("Menu"));
  ASSERT_TRUE(LoadNow("Overlay", LoadSceneMode::Additive));
  // Fader moves to the persistent scene, so the single load below does not destroy it along with
  // Overlay.
  world().DontDestroyOnLoad(Find("Fader"));
  Frames(1);
  Journal().clear();
  scenes().LoadScene("Gameplay");
  Frames(1);
  // The persistent scene holds Fader but is not part of this count.
  EXPECT_EQ(scenes().sceneCount(), 1);
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Gameplay");
  EXPECT_FALSE(Loaded("Menu"));
  EXPECT_EQ(Find("MenuCanvas"), nullptr);
  ASSERT_NE(Find("Fader"), nullptr);
  EXPECT_EQ(Find("Fader")->scene(), &world().persistentScene());
  // The old scene is torn down before the new one wakes. There is no manager.Start yet, because
  // that belongs to the next frame.
  EXPECT_EQ(Journal(), (Strings{"menu.OnDestroy", "manager.Awake", "manager.OnEnable"}));
}

TEST_F(SceneLoading, AnAdditiveLoadAddsAScene) {
  ASSERT_TRUE(LoadNow("Menu"));
  scenes().LoadSceneAsync("Overlay", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(Loaded("Menu"));
  EXPECT_TRUE(Loaded("Overlay"));
  // An additive load leaves the active scene as it was.
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Menu");
  EXPECT_NE(Find("Fader"), nullptr);
}

TEST_F(SceneLoading, AFailedLoadLeavesTheCurrentScenesInPlace) {
  ASSERT_TRUE(LoadNow("Menu"));
  Frames(1);
  Journal().clear();
  // The two requests fail differently: Broken can be read but has a reference that does not
  // resolve, while Missing has no readable file.
  scenes().LoadScene("Broken");
  auto missing = scenes().LoadSceneAsync("Missing");
  Frames(2);
  EXPECT_TRUE(missing->isDone());
  EXPECT_TRUE(missing->failed());
  EXPECT_EQ(scenes().sceneCount(), 1);
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Menu");
  EXPECT_NE(Find("MenuCanvas"), nullptr);
  // Half is an object from the Broken file, so its absence shows that nothing of the failed scene
  // remains.
  EXPECT_EQ(Find("Half"), nullptr);
  // An empty journal means that Menu was not torn down and that no object of the failed scenes was
  // woken.
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(
      Logged("Scene 'Broken' could not be loaded: scenes/Broken.json: /objects/1/components/0/buddy: "
             "no object 'Half/Missing'"));
  EXPECT_TRUE(Logged("Scene 'Missing' could not be loaded: scenes/Missing.json: cannot be read"));
}

using SceneHooks = datatest::DataTest;

// Awake may move roots away or destroy roots not woken yet; every remaining root still wakes.
TEST_F(SceneHooks, RootsThatAwakeMovesOrDestroysDoNotStopTheOthersWaking) {
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "Keeper", "components": [{"type": "Mover", "keep": true}]},
    {"name": "Killer", "components": [{"type": "Mover", "victim": "Victim"}]},
    {"name": "Victim", "components": [{"type": "Probe", "id": "victim"}]},
    {"name": "Last", "components": [{"type": "Probe", "id": "last"}]}])"));
  EXPECT_EQ(Find("Keeper")->scene(), &world().persistentScene());
  EXPECT_EQ(Find("Victim"), nullptr);
  // Keeper and Killer change the list of roots during waking. Victim is destroyed before its own
  // Awake, so it leaves no entry, and Last still wakes.
  EXPECT_EQ(datatest::Journal(), (Strings{"last.Awake", "last.OnEnable"}));
}

}  // namespace
