/*
 * Pins down when components receive their hooks and when objects come and go. A Probe writes its
 * hooks into a journal owned by the fixture, and the tests compare that list with the expected
 * order after creating, switching, destroying or unloading objects. Awake and OnEnable run inside
 * AddComponent on an active object, while Start waits for a frame. Destroy waits for the end of
 * the frame, whereas DestroyImmediate acts at once, so tests with Destroy run a frame before they
 * look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using eng::GameObject;

// Records the hooks it receives into a shared journal.
struct Probe : eng::Component {
  explicit Probe(std::vector<std::string>* journal, std::string id = "p") : journal(journal), id(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Update and LateUpdate are counted and kept out of the journal; otherwise the number of frames
  // would change the expected lists, and the last entry after a frame would not be Start.
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { journal->push_back(id + "." + hook); }
  std::vector<std::string>* journal;
  std::string id;
  int updates = 0;
  int lateUpdates = 0;
};

class Lifecycle : public test::WorldTest {
 protected:
  std::vector<std::string> j;
};

// Start comes in the first frame, before that frame's Update, so after one frame the last entry is
// Start and the update count is already 1. Two more frames bring the count to 3 without a second
// Start.
TEST_F(Lifecycle, HooksRunInOrderAndStartWaitsForTheNextFrame) {
  auto* g = GameObject::Create("g");
  auto* p = g->AddComponent<Probe>(&j);
  EXPECT_EQ(j, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  EXPECT_EQ(p->updates, 0);
  Frames(1);
  EXPECT_EQ(j.back(), "p.Start");
  EXPECT_EQ(p->updates, 1);
  EXPECT_EQ(p->lateUpdates, 1);
  Frames(2);
  EXPECT_EQ(p->updates, 3);
  EXPECT_EQ(std::count(j.begin(), j.end(), "p.Start"), 1);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenFirstAndReactivatingEnablesParentsFirst) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent);
  parent->AddComponent<Probe>(&j, "parent");
  child->AddComponent<Probe>(&j, "child");
  // Drops the Awake and OnEnable entries from the setup, so the lists below hold just the effect
  // of SetActive.
  j.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag stays true although its parent hides it, which is why it comes back with
  // the parent.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(j, (std::vector<std::string>{"child.OnDisable", "parent.OnDisable"}));
  j.clear();
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"parent.OnEnable", "child.OnEnable"}));
}

TEST_F(Lifecycle, AwakeWaitsUntilTheObjectIsFirstActive) {
  auto* g = GameObject::Create("g");
  g->SetActive(false);
  auto* p = g->AddComponent<Probe>(&j);
  Frames(1);
  // Even a whole frame brings no hook while the object is inactive; the SetActive call below then
  // runs Awake and OnEnable at once.
  EXPECT_TRUE(j.empty());
  g->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frames(1);
  EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdateButStillAwakes) {
  auto* g = GameObject::Create("g");
  auto* p = g->AddComponent<Probe>(&j);
  // Disabled before its first frame, so Start is held back too: it appears in the journal after
  // the second OnEnable, not during the two frames in between.
  p->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(p->updates, 0);
  p->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(p->updates, 1);
  EXPECT_EQ(j, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
  auto* g = GameObject::Create("g");
  auto* child = GameObject::Create("child", g);
  auto* p = child->AddComponent<Probe>(&j);
  // The probe sits on the child and not on the object destroyed, so both handles turning empty
  // shows that destruction reaches down the hierarchy.
  eng::Ref<GameObject> ref = g;
  eng::Ref<Probe> probe = p;
  world().Destroy(g);
  EXPECT_TRUE(ref);  // still there until the frame ends
  world().Destroy(g);  // asking twice is harmless
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(probe == nullptr);
  EXPECT_EQ(j.back(), "p.OnDestroy");
  EXPECT_EQ(world().activeScene()->rootCount(), 0);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  auto* g = GameObject::Create("g");
  auto* p = g->AddComponent<Probe>(&j);
  world().DestroyImmediate(p);
  EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(j, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
  // Runs a frame after the removal, so that an update list still holding the component would be
  // caught.
  Frames(1);
}

TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveObjects) {
  auto* a = GameObject::Create("a");
  auto* pa = a->AddComponent<Probe>(&j);
  auto* b = GameObject::Create("b");
  auto* pb = b->AddComponent<Probe>(&j);
  // Both probes qualify here, and the one created first is returned. Switching objects off one by
  // one then moves the answer to the second and finally to null.
  EXPECT_EQ(world().FindObjectOfType<Probe>(), pa);
  a->SetActive(false);
  EXPECT_EQ(world().FindObjectOfType<Probe>(), pb);
  b->SetActive(false);
  EXPECT_EQ(world().FindObjectOfType<Probe>(), nullptr);
}

TEST_F(Lifecycle, PersistentObjectsSurviveASceneUnload) {
  auto* keep = GameObject::Create("keep");
  auto* lose = GameObject::Create("lose");
  eng::Ref<GameObject> keepRef = keep, loseRef = lose;
  // Moves the object into the persistent scene, so the unload of the active scene does not reach
  // it.
  world().DontDestroyOnLoad(keep);
  world().UnloadScene(world().activeScene());
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(loseRef);
  EXPECT_EQ(keep->scene(), &world().persistentScene());
}

TEST_F(Lifecycle, CountObjectsTakesInactiveAndPersistentObjectsAndNotDestroyedOnes) {
  auto* g = GameObject::Create("g");
  GameObject::Create("child", g)->SetActive(false);
  auto* keep = GameObject::Create("keep");
  world().DontDestroyOnLoad(keep);
  auto* gone = GameObject::Create("gone");
  // The four are g, its inactive child, keep and gone. Destroying gone leaves three, once a frame
  // has passed.
  EXPECT_EQ(world().CountObjects(), 4);
  world().Destroy(gone);
  Frames(1);
  EXPECT_EQ(world().CountObjects(), 3);
}

TEST_F(Lifecycle, DelayedCallsRunOnGameTimeAndDieWithTheirComponent) {
  auto* g = GameObject::Create("g");
  auto* p = g->AddComponent<Probe>(&j);
  int calls = 0;
  p->Invoke([&] { ++calls; }, 0.5f);
  // At 60 frames per second 0.5 s is 30 frames, so 29 must not be enough and the next one must.
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  p->Invoke([&] { ++calls; }, 0.1f);
  world().Destroy(g);
  // The second call is due after about six frames, but its component goes at the end of the first.
  // Twenty frames run well past the due time, and the count must stay at 1.
  Frames(20);
  EXPECT_EQ(calls, 1);
}

}  // namespace
