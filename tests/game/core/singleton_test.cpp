/*
 * Checks two kinds of singleton found through Instance(). The scene kind searches for an active
 * component, remembers it while it exists, and logs an error when there is none. The persistent
 * kind registers itself as its scene loads, moves to the persistent scene and removes later
 * copies; when none exists, the first access creates one. LoadScene imitates the real load order,
 * objects first and hooks after, because registration and the removal of copies happen in those
 * hooks.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using eng::GameObject;
using eng::LogLevel;

struct Counter : game::Singleton<Counter> {};

struct Jukebox : game::SingletonDontDestroy<Jukebox> {
  // The default argument is needed because Instance() creates the component without arguments.
  // Copies placed by a test pass a counter, so each one's Start can be told apart.
  explicit Jukebox(int* starts = nullptr) : starts(starts) {}
  void Start() override {
    if (starts) ++*starts;
  }
  int* starts;
};

// Counts the frames it was updated, to show whether an object ever ran.
struct Ticker : eng::Component {
  void Start() override { ++ticks; }
  void Update() override { ++ticks; }
  int ticks = 0;
};

// The exact messages, each containing the class name, so a test can count how often an access
// found nothing.
const char* const kCounterMissing = "SingletonMonoBehaviour<Counter> instance not found in the scene.";
const char* const kJukeboxMissing = "Singleton<Jukebox> instance not found in the scene. Creating a new one.";

class SingletonTest : public test::WorldTest {
 protected:
  // Builds a scene the way the scene loader does: every object first, then the hooks.
  eng::Scene& LoadScene(const std::string& name, const std::function<void(eng::Scene&)>& build) {
    eng::Scene& scene = world().CreateScene(name);
    {
      // While this is held, adding a component runs no hooks. It is released at the closing brace,
      // once all objects exist.
      eng::World::LifecycleHold hold(world());
      build(scene);
    }
    // The roots are copied first because waking a persistent singleton moves its object to another
    // scene, which changes scene.roots() while it would still be looped over.
    std::vector<GameObject*> roots;
    for (auto& root : scene.roots()) roots.push_back(root.get());
    for (GameObject* root : roots) world().Awaken(root);
    return scene;
  }
  GameObject* ObjectIn(eng::Scene& scene, const std::string& name) {
    return world().CreateObject(name, nullptr, &scene);
  }
  int Errors(const char* text) { return log_->Count(LogLevel::Error, text); }

  int firstStarts_ = 0;
  int copyStarts_ = 0;
};

TEST_F(SingletonTest, MissingSceneSingletonIsLoggedOnEveryAccessAndNothingIsMade) {
  EXPECT_EQ(Counter::Instance(), nullptr);
  // The second access logs again, as a failed search is not remembered. That also lets the
  // component added below be found.
  EXPECT_EQ(Counter::Instance(), nullptr);
  EXPECT_EQ(Errors(kCounterMissing), 2);
  EXPECT_EQ(world().activeScene()->rootCount(), 0);
  EXPECT_EQ(world().persistentScene().rootCount(), 0);

  auto* late = GameObject::Create("Counter")->AddComponent<Counter>();
  EXPECT_EQ(Counter::Instance(), late);  // found once one exists
  EXPECT_EQ(Errors(kCounterMissing), 2);
}

TEST_F(SingletonTest, FirstActiveComponentTheSearchReturnsIsRegisteredAndKept) {
  // The inactive copy is created before the others, so it is passed over for being inactive and
  // not for its place in the order.
  GameObject::Create("Off")->AddComponent<Counter>()->gameObject()->SetActive(false);
  auto* first = GameObject::Create("First")->AddComponent<Counter>();
  auto* second = GameObject::Create("Second")->AddComponent<Counter>();
  EXPECT_EQ(Counter::Instance(), first);
  first->gameObject()->SetActive(false);  // registered: no new search while it exists
  EXPECT_EQ(Counter::Instance(), first);
  first->gameObject()->SetActive(true);

  world().Destroy(second->gameObject());  // an unregistered copy: the registration stays
  Frames(1);
  EXPECT_EQ(Counter::Instance(), first);

  auto* third = GameObject::Create("Third")->AddComponent<Counter>();
  // The second copy is already gone, so the new search can only return the third.
  world().Destroy(first->gameObject());  // the registered one: the next access searches again
  Frames(1);
  EXPECT_EQ(Counter::Instance(), third);
  EXPECT_EQ(Errors(kCounterMissing), 0);
}

TEST_F(SingletonTest, AfterASceneReloadTheNextAccessFindsTheNewScenesManager) {
  Counter* before = nullptr;
  eng::Scene& old = LoadScene("2-MainGamePlay",
                              [&](eng::Scene& s) { before = ObjectIn(s, "Lm")->AddComponent<Counter>(); });
  EXPECT_EQ(Counter::Instance(), before);
  world().UnloadScene(&old);
  // Unloading destroyed the registered component. This access finds nothing and logs the single
  // error counted at the end; the access after the reload adds none.
  EXPECT_EQ(Counter::Instance(), nullptr);
  Counter* after = nullptr;
  LoadScene("2-MainGamePlay", [&](eng::Scene& s) { after = ObjectIn(s, "Lm")->AddComponent<Counter>(); });
  EXPECT_EQ(Counter::Instance(), after);
  EXPECT_EQ(Errors(kCounterMissing), 1);
}

TEST_F(SingletonTest, MissingPersistentServiceIsMadeOnceOnAnObjectNamedAfterTheClass) {
  Jukebox* made = Jukebox::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "Jukebox");
  ASSERT_EQ(world().persistentScene().rootCount(), 1);
  EXPECT_EQ(world().persistentScene().GetRoot(0), made->gameObject());
  // The object made for the service carries the service and no other component.
  EXPECT_EQ(made->gameObject()->components().size(), 1u);
  EXPECT_EQ(Jukebox::Instance(), made);
  Frames(2);
  EXPECT_EQ(Jukebox::Instance(), made);
  EXPECT_EQ(Errors(kJukeboxMissing), 1);
  EXPECT_EQ(world().persistentScene().rootCount(), 1);
}

TEST_F(SingletonTest, FirstPersistentCopyRegistersOnLoadAndOutlivesItsScene) {
  Jukebox* first = nullptr;
  eng::Scene& menu = LoadScene(
      "Menu", [&](eng::Scene& s) { first = ObjectIn(s, "Audio")->AddComponent<Jukebox>(&firstStarts_); });
  // The move happens during the load itself, so unloading the menu below no longer reaches the
  // object.
  EXPECT_EQ(first->gameObject()->scene(), &world().persistentScene());
  world().UnloadScene(&menu);
  Frames(1);
  EXPECT_EQ(Jukebox::Instance(), first);
  EXPECT_EQ(firstStarts_, 1);
  // An empty log also shows that Instance() returned the registered copy and did not create one.
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(SingletonTest, PersistentCopyInALaterSceneRemovesItsWholeObjectBeforeItRuns) {
  Jukebox* first = nullptr;
  LoadScene("Menu",
            [&](eng::Scene& s) { first = ObjectIn(s, "Audio")->AddComponent<Jukebox>(&firstStarts_); });
  Frames(1);
  Ticker* onCopy = nullptr;
  Ticker* underCopy = nullptr;
  eng::Scene& game = LoadScene("2-MainGamePlay", [&](eng::Scene& s) {
    GameObject* copy = ObjectIn(s, "Audio");
    copy->AddComponent<Jukebox>(&copyStarts_);
    // Tickers on the copy and on its child show whether any part of the object ran before it was
    // removed.
    onCopy = copy->AddComponent<Ticker>();
    underCopy = GameObject::Create("Child", copy)->AddComponent<Ticker>();
  });
  // The counts are read before the next frame because the copy is destroyed in it, and the
  // pointers are not valid afterwards.
  EXPECT_EQ(onCopy->ticks + underCopy->ticks, 0);
  Frames(1);
  EXPECT_EQ(game.Find("Audio"), nullptr);
  EXPECT_EQ(copyStarts_, 0);
  EXPECT_EQ(Jukebox::Instance(), first);
  EXPECT_EQ(firstStarts_, 1);
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(SingletonTest, DestroyingTheRegisteredServiceClearsItsRegistration) {
  Jukebox* first = Jukebox::Instance();
  world().Destroy(first->gameObject());
  Frames(1);
  Jukebox* again = Jukebox::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->name(), "Jukebox");
  EXPECT_EQ(world().persistentScene().rootCount(), 1);
  // One message for each creation: the first access and the one after the service was destroyed.
  // Had the registration stayed behind, the second would be missing.
  EXPECT_EQ(Errors(kJukeboxMissing), 2);
}

}  // namespace
