/*
 * Tests loading templates from JSON files and instantiating them into a running world. Each test
 * starts with the "Gameplay" scene loaded and an empty journal, then instantiates the level under
 * the manager object or at the scene root. The tests check the resulting pose, the bound
 * references and the order of lifecycle calls, which the components record in the shared journal.
 * Failures must leave a log message and no new objects.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"

namespace {

using datatest::Everything;
using datatest::Journal;
using datatest::Probe;
using eng::GameObject;
using eng::Quat;
using eng::Vec3;
using eng::data::Instantiate;
using eng::data::Resources;
using eng::data::Template;
using Strings = std::vector<std::string>;

class Templates : public datatest::DataTest {
 protected:
  // The frame after loading lets the scene's own Start calls run. Clearing the journal afterwards
  // means that what a test reads there came from its own actions.
  Templates() {
    eng::data::Assets::SetRoot(SM_TEST_DATA_DIR "/engine_data");
    EXPECT_TRUE(LoadNow("Gameplay"));
    Frames(1);
    Journal().clear();
  }
  Template Level() { return Resources::Load("Levels/Level_1"); }
  GameObject* Manager() { return Find("LevelManager"); }
};

TEST_F(Templates, LoadAllOrdersByFileNameAndParsesEachFileOnce) {
  auto all = Resources::LoadAll("Levels");
  Strings names;
  for (auto& t : all) names.push_back(t.name());
  // Names sort as text, not by number, so Level_10 comes before Level_2. The empty name at index 1
  // is the Broken file, whose template tests false.
  EXPECT_EQ(names, (Strings{"A_Intro", "", "Level_1", "Level_10", "Level_2"})) << "a broken file keeps its place";
  EXPECT_FALSE(all[1]);
  EXPECT_TRUE(
      Logged("Template 'Levels/Broken' could not be loaded: Levels/Broken.json: /components/0/type: "
             "unknown component type 'Nope'"));
  // Equal results from a second call show that the templates are reused, and a single Load shares
  // them too.
  EXPECT_EQ(Resources::LoadAll("Levels"), all);
  EXPECT_EQ(Resources::LoadAll("Levels")[2], Level());
  EXPECT_TRUE(Resources::LoadAll("NoSuchFolder").empty());
}

TEST_F(Templates, WithoutKeepingTheWorldPoseTheTemplatePoseIsLocalToTheParent) {
  Manager()->transform().localPosition = {10, 0, 0};
  Manager()->transform().localScale = {3, 3, 3};
  GameObject* level = Instantiate(Level(), Manager(), false);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->parent(), Manager());
  EXPECT_TRUE(eng::NearlyEqual(level->transform().localPosition, {1, 2, 3}));
  EXPECT_TRUE(eng::SameRotation(level->transform().localRotation, Quat::Euler(0, 90, 0)));
  EXPECT_TRUE(eng::NearlyEqual(level->transform().localScale, {2, 2, 2}));
  // The parent's scale and position apply on top of the local pose: {10, 0, 0} + 3 * {1, 2, 3} =
  // {13, 6, 9}.
  EXPECT_TRUE(eng::NearlyEqual(level->transform().position(), {13, 6, 9}));
}

TEST_F(Templates, KeepingTheWorldPoseLeavesTheTemplatePoseInWorldSpace) {
  Manager()->transform().localPosition = {10, 0, 0};
  Manager()->transform().localRotation = Quat::Euler(0, 45, 0);
  Manager()->transform().localScale = {4, 4, 4};
  GameObject* level = Instantiate(Level(), Manager(), true);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->parent(), Manager());
  EXPECT_TRUE(eng::NearlyEqual(level->transform().position(), {1, 2, 3}));
  EXPECT_TRUE(eng::SameRotation(level->transform().rotation(), Quat::Euler(0, 90, 0)));
  EXPECT_TRUE(eng::NearlyEqual(level->transform().lossyScale(), {2, 2, 2}));
  // The child is 2 units along world X from the level, after the level's 90 degree turn and scale
  // of 2. The manager's own rotation and scale of 4 must not show up here.
  EXPECT_TRUE(eng::NearlyEqual(level->GetChild(0)->transform().position(), Vec3{3, 2, 3}));
}

TEST_F(Templates, AwakeAndOnEnableRunAtOnceWithReferencesBoundAndStartOnTheNextFrame) {
  GameObject* level = Instantiate(Level(), Manager(), false);
  ASSERT_NE(level, nullptr);
  auto* probe = level->GetComponent<Probe>();
  EXPECT_EQ(Journal(), (Strings{"level.Awake", "level.OnEnable"}));
  EXPECT_TRUE(probe->buddyBoundAtAwake);
  EXPECT_EQ(probe->buddy.get(), level->Find("Spawn"));
  // This reference leaves the template and resolves to an object of the loaded scene, unlike
  // buddy, which stays inside the instance.
  EXPECT_EQ(level->Find("Hud")->GetComponent<Everything>()->other.get(), Find("Store/Door"));
  Frames(1);
  EXPECT_EQ(Journal(), (Strings{"level.Awake", "level.OnEnable", "level.Start"}));
  EXPECT_EQ(probe->updates, 1);
}

TEST_F(Templates, EachInstanceBindsToItsOwnObjects) {
  GameObject* first = Instantiate(Level(), Manager(), false);
  GameObject* second = Instantiate(Level(), Manager(), false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetComponent<Probe>()->buddy.get(), first->Find("Spawn"));
  EXPECT_EQ(second->GetComponent<Probe>()->buddy.get(), second->Find("Spawn"));
}

TEST_F(Templates, WithoutAParentTheInstanceGoesToTheRootOfTheActiveScene) {
  GameObject* level = Instantiate(Level());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->parent(), nullptr);
  EXPECT_EQ(level->scene(), world().activeScene());
  EXPECT_TRUE(eng::NearlyEqual(level->transform().position(), {1, 2, 3}));
  EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(Templates, UnderAnInactiveParentAwakeWaitsForActivation) {
  Manager()->SetActive(false);
  GameObject* level = Instantiate(Level(), Manager(), true);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(Journal().empty());
  Manager()->SetActive(true);
  // The manager was already awake from the scene load, so only its OnEnable repeats, and it comes
  // before the child's Awake.
  EXPECT_EQ(Journal(), (Strings{"manager.OnEnable", "level.Awake", "level.OnEnable"}));
}

TEST_F(Templates, AReferenceThatDoesNotResolveInstantiatesNothing) {
  ASSERT_TRUE(LoadNow("Menu"));  // the level's "scene:Store/Door" is gone with the gameplay scene
  int before = ObjectCount();
  EXPECT_EQ(Instantiate(Level()), nullptr);
  // The unresolved reference sits on a nested child, so an unchanged count shows that no partly
  // built level stays behind.
  EXPECT_EQ(ObjectCount(), before);
  EXPECT_TRUE(
      Logged("Template 'Level_1' could not be instantiated: Levels/Level_1.json: /children/1/components/0/"
             "other: no object 'scene:Store/Door'"));
  // An empty template gives null instead of an object.
  EXPECT_EQ(Instantiate(Template()), nullptr);
}

}  // namespace
