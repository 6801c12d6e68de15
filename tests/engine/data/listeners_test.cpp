#include <gtest/gtest.h>

#include "DataTestTypes.h"

namespace {

using datatest::Everything;
using datatest::Target;
using eng::GameObject;

class Listeners : public datatest::DataTest {
 protected:
  // A "Button" object whose onFire event holds `listeners`, and a "Lamp" object with a Target.
  bool LoadButton(const std::string& listeners) {
    // Button comes first and has a single component, so faults in `listeners` appear below
    // /objects/0/components/0/onFire. Lamp follows it, which makes "Lamp" a reference to an object
    // further on in the file.
    return LoadObjects(R"([{"name": "Button", "components": [{"type": "Everything", "onFire": )" + listeners +
                       R"(}]}, {"name": "Lamp", "components": [{"type": "Target"}]}])");
  }
  // The lookup is repeated on each call and its result is dereferenced unchecked, so tests assert
  // that the load succeeded first.
  Everything* button() { return Find("Button")->GetComponent<Everything>(); }
  Target* lamp() { return Find("Lamp")->GetComponent<Target>(); }
};

TEST_F(Listeners, CallRegisteredMethodsWithTheirArguments) {
  ASSERT_TRUE(LoadButton(R"([
    {"target": "Lamp", "method": "Target.Hit"},
    {"target": "Lamp", "method": "Target.Add", "argument": 5},
    {"target": "Lamp", "method": "Target.Scale", "argument": 0.5},
    {"target": "Lamp", "method": "Target.Light", "argument": true},
    {"target": "Lamp", "method": "Target.Say", "argument": "open"}])"));
  EXPECT_EQ(button()->onFire.persistentCount(), 5);
  // Loading binds the listeners but must not call them.
  EXPECT_EQ(lamp()->hits, 0);
  button()->onFire.Invoke();
  button()->onFire.Invoke();
  EXPECT_EQ(lamp()->hits, 2);
  // Add accumulates, so two invocations give 5 + 5 = 10. Scale, Light and Say assign, so the
  // second call leaves their values unchanged.
  EXPECT_EQ(lamp()->total, 10);
  EXPECT_FLOAT_EQ(lamp()->scale, 0.5f);
  EXPECT_TRUE(lamp()->lit);
  EXPECT_EQ(lamp()->word, "open");
}

TEST_F(Listeners, AButtonCanHideItsOwnObject) {
  // With no "target" key, the method applies to the object that carries the event.
  ASSERT_TRUE(LoadButton(R"([{"method": "GameObject.SetActive", "argument": false}])"));
  GameObject* self = Find("Button");
  button()->onFire.Invoke();
  EXPECT_FALSE(self->activeSelf());
}

TEST_F(Listeners, EachSaysWhatItCallsSoChecksOfTheDataCanSeeTheWiring) {
  ASSERT_TRUE(LoadButton(R"([
    {"target": "Lamp", "method": "Target.Add", "argument": 5},
    {"method": "GameObject.SetActive", "argument": false},
    {"target": "Lamp", "method": "Target.Hit"}])"));
  const auto& calls = button()->onFire.persistentCalls();
  ASSERT_EQ(calls.size(), 3u);
  const GameObject* lampObject = Find("Lamp");
  const GameObject* buttonObject = Find("Button");
  struct Expected {
    const char* method;
    const GameObject* target;
    const char* argument;
  };
  const Expected expected[] = {
      {"Target.Add", lampObject, "5"}, {"GameObject.SetActive", buttonObject, "false"}, {"Target.Hit", lampObject, "null"}};
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(expected[i].method);
    EXPECT_EQ(calls[i].method, expected[i].method);
    ASSERT_TRUE(calls[i].target);
    EXPECT_EQ(calls[i].target->get(), expected[i].target);
    EXPECT_EQ(calls[i].argument, expected[i].argument);
  }
}

TEST_F(Listeners, AListenerWithoutTargetCallsTheComponentOnItsOwnObject) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Door", "components": [
    {"type": "Everything", "onCount": [{"method": "Target.Hit"}]}, {"type": "Target"}]}])"));
  // The event carries an int but Hit takes no argument, so the 3 is dropped and the call still
  // counts once.
  Find("Door")->GetComponent<Everything>()->onCount.Invoke(3);
  EXPECT_EQ(Find("Door")->GetComponent<Target>()->hits, 1);
}

TEST_F(Listeners, RemoveAllListenersKeepsThePersistentOnes) {
  ASSERT_TRUE(LoadButton(R"([{"target": "Lamp", "method": "Target.Hit"}])"));
  int runtimeCalls = 0;
  button()->onFire.AddListener([&] { ++runtimeCalls; });
  // Removes the listener added in code just above; the one from the file must survive, so Lamp is
  // hit once and the lambda is not called.
  button()->onFire.RemoveAllListeners();
  button()->onFire.Invoke();
  EXPECT_EQ(lamp()->hits, 1);
  EXPECT_EQ(runtimeCalls, 0);
}

TEST_F(Listeners, ATargetThatIsGoneMakesTheListenerDoNothing) {
  ASSERT_TRUE(LoadButton(R"([{"target": "Lamp", "method": "Target.Hit"}])"));
  world().DestroyImmediate(Find("Lamp"));
  // The listener is still in the event but its receiver has been destroyed. The call has to notice
  // that and not reach through the dead reference.
  button()->onFire.Invoke();
  EXPECT_EQ(Find("Lamp"), nullptr);
}

TEST_F(Listeners, BadListenersAreErrorsAtTheirPath) {
  struct Case {
    const char* listeners;
    const char* error;
  };
  // Each error text continues the path after onFire, with 0 for the first listener. A missing
  // argument has no key to point at, so it is reported at the method. The last case is not a list,
  // so the fault lies on onFire itself and its text starts with the colon.
  const Case cases[] = {
      {R"([{"target": "Lamp", "method": "Target.Explode"}])",
       "/0/method: no method 'Target.Explode' is callable"},
      {R"([{"target": "Lamp", "method": "Lamp.Hit"}])", "/0/method: no method 'Lamp.Hit' is callable"},
      {R"([{"target": "Lamp", "method": "Hit"}])", "/0/method: expected a method as \"Type.Method\""},
      {R"([{"target": "Lamp"}])", "/0: a listener needs a \"method\""},
      {R"([{"target": "Lamp", "method": "Target.Add", "argument": "five"}])",
       "/0/argument: Target.Add takes a whole number argument"},
      {R"([{"target": "Lamp", "method": "Target.Add"}])",
       "/0/method: Target.Add takes a whole number argument"},
      {R"([{"target": "Lamp", "method": "Target.Hit", "argument": 1}])",
       "/0/argument: Target.Hit takes no argument"},
      {R"([{"target": "Lamp", "method": "Target.Hit", "when": "now"}])", "/0/when: unknown key 'when'"},
      {R"([{"target": "Button", "method": "Target.Hit"}])",
       "/0/target: object 'Button' does not carry a Target"},
      {R"([{"target": "Nowhere", "method": "GameObject.SetActive", "argument": true}])",
       "/0/target: no object 'Nowhere' (wanted an object)"},
      {R"({"target": "Lamp"})", ": expected a list of listeners"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listeners);
    log_->Clear();
    EXPECT_FALSE(LoadButton(c.listeners));
    EXPECT_TRUE(Logged(std::string("scenes/Test.json: /objects/0/components/0/onFire") + c.error))
        << log_->Entries().back().message;
  }
}

}  // namespace
