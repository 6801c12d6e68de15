/*
 * Checks how long a listener on an Event lives. A listener added while a component's code runs
 * belongs to that component without being told so, and ends with it; the first suite tries this
 * from six places by letting a Subscriber add a listener to one global event. The second suite
 * names the owner in AddListener, or passes null for none, and looks at destruction, deactivation
 * and removal by id. Listeners are judged by counters that the tests own and by runtimeCount().
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Event.h"
#include "support/WorldFixture.h"

namespace {

using eng::GameObject;

eng::Event<int> g_shared;  // outlives every subscriber, like a wallet or a static camera event

// Where a subscriber's code adds its listener.
enum class AddedIn { Awake, Start, Update, Routine, DelayedCall, OwnedListener };

// Supplies the readable end of the parameterized test names.
std::string Name(AddedIn where) {
  switch (where) {
    case AddedIn::Awake: return "Awake";
    case AddedIn::Start: return "Start";
    case AddedIn::Update: return "Update";
    case AddedIn::Routine: return "Routine";
    case AddedIn::DelayedCall: return "DelayedCall";
    case AddedIn::OwnedListener: return "OwnedListener";
  }
  return "?";
}

// Subscribes to `g_shared` from one place; each call it receives counts in `*calls`, which the
// test owns, so a call after the subscriber is gone shows as a count instead of a stray write.
struct Subscriber : eng::Component {
  Subscriber(AddedIn where, int* calls, eng::Event<>* trigger) : where(where), calls(calls), trigger(trigger) {}
  // Awake either subscribes at once or sets up one of the indirect ways, so that the later
  // Subscribe call comes from a resumed routine, a delayed call or another event's listener.
  void Awake() override {
    if (where == AddedIn::Awake) Subscribe();
    if (where == AddedIn::Routine) StartCoroutine(SubscribeLater());
    // 0.1 s is about six frames, within the ten the test runs before it raises the event.
    if (where == AddedIn::DelayedCall) Invoke([this] { Subscribe(); }, 0.1f);
    if (where == AddedIn::OwnedListener) trigger->AddListener([this] { Subscribe(); });
  }
  void Start() override {
    if (where == AddedIn::Start) Subscribe();
  }
  void Update() override {
    // The guard matters because Update runs each frame; without it ten frames would add up to ten
    // listeners and the count of 1 would fail.
    if (where == AddedIn::Update && !subscribed) Subscribe();
  }
  eng::Routine SubscribeLater() {
    // Waiting a frame moves the subscription out of Awake, where the routine was started.
    co_await eng::NextFrame();
    Subscribe();
  }
  void Subscribe() {
    subscribed = true;
    // Copies the counter's pointer instead of capturing this, so the listener touches no member of
    // the subscriber even if it were called too late.
    g_shared.AddListener([c = calls](int) { ++*c; });
  }
  AddedIn where;
  int* calls;
  eng::Event<>* trigger;
  bool subscribed = false;
};

class ListenerOwnership : public test::WorldTest, public ::testing::WithParamInterface<AddedIn> {
 protected:
  void TearDown() override {
    // The event is global while the counter belongs to the fixture. Listeners left over from a
    // failed case would point to a dead counter and be counted in the next case.
    g_shared.RemoveAllListeners();
    test::WorldTest::TearDown();
  }
  int calls = 0;
  eng::Event<> trigger;
};

TEST_P(ListenerOwnership, ListenerAddedByAComponentEndsWithIt) {
  auto* object = GameObject::Create("customer");
  auto* subscriber = object->AddComponent<Subscriber>(GetParam(), &calls, &trigger);
  Frames(10);
  // Makes the OwnedListener case subscribe; in the other cases nobody listens to the trigger.
  trigger.Invoke();
  ASSERT_TRUE(subscriber->subscribed);
  g_shared.Invoke(1);
  EXPECT_EQ(calls, 1);

  world().Destroy(object);
  // Destroy takes effect at the end of a frame, so one has to pass before the listener can be
  // gone.
  Frames(1);
  g_shared.Invoke(2);
  EXPECT_EQ(calls, 1) << "a destroyed subscriber's listener ran";
  EXPECT_EQ(g_shared.runtimeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPlaceCodeRuns, ListenerOwnership,
                         ::testing::Values(AddedIn::Awake, AddedIn::Start, AddedIn::Update, AddedIn::Routine,
                                           AddedIn::DelayedCall, AddedIn::OwnedListener),
                         [](const auto& info) { return Name(info.param); });

class EventOwners : public test::WorldTest {
 protected:
  eng::Event<> event;
  int calls = 0;
};

TEST_F(EventOwners, NamedOwnerEndsTheListenerAndANullOwnerKeepsIt) {
  auto* owner = GameObject::Create("owner");
  // The weights 1 and 10 show in the sum which listener ran: 11 means both, and the further 10
  // that makes 21 means the one without an owner alone.
  event.AddListener(owner, [this] { calls += 1; });
  event.AddListener(nullptr, [this] { calls += 10; });
  event.Invoke();
  EXPECT_EQ(calls, 11);
  world().DestroyImmediate(owner);
  event.Invoke();
  EXPECT_EQ(calls, 21);
  EXPECT_EQ(event.runtimeCount(), 1);
}

TEST_F(EventOwners, AnInactiveOwnerStillListens) {
  auto* owner = GameObject::Create("owner");
  event.AddListener(owner, [this] { ++calls; });
  owner->SetActive(false);
  event.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST_F(EventOwners, OwnerDestroyedByAnEarlierListenerOfTheSameRaiseIsNotCalled) {
  auto* owner = GameObject::Create("owner");
  // This listener has no named owner and stays, which is the 1 counted at the end. The owned one
  // must be checked at the moment of its turn, since its owner was still alive when the raise
  // began.
  event.AddListener([&] { world().DestroyImmediate(owner); });
  event.AddListener(owner, [this] { ++calls; });
  event.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(event.runtimeCount(), 1);
}

TEST_F(EventOwners, RemovingByIdStillWorksForOwnedListeners) {
  auto* owner = GameObject::Create("owner");
  eng::ListenerId id = event.AddListener(owner, [this] { ++calls; });
  event.RemoveListener(id);
  event.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(event.empty());
}

}  // namespace
