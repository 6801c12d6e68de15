/*
 * Checks the global component registry's lookups: from a live component to its registered name,
 * and from type and method names to something callable. The fixture registers one type derived
 * from "Target", while two further types stay unregistered to exercise the fallbacks. The last
 * test goes through JSON loading, so a method named in text is bound to a component and then run
 * by an event.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"

namespace {

using datatest::Target;
using eng::data::ComponentRegistry;

struct TargetPlus : Target {};
struct UnlistedTarget : Target {};
struct Unlisted : eng::Component {};

class Registry : public datatest::DataTest {
 protected:
  Registry() {
    // Runs before each test against the same global registry. "Target" must already be registered,
    // because the result of Find is dereferenced.
    ComponentRegistry::Global().Register<TargetPlus>("TargetPlus").Inherits(*registry().Find("Target"));
  }
  ComponentRegistry& registry() { return ComponentRegistry::Global(); }
};

TEST_F(Registry, NameOfPrefersTheExactClassThenARegisteredBase) {
  auto* g = eng::GameObject::Create("g");
  EXPECT_EQ(registry().NameOf(*g->AddComponent<Target>()), "Target");
  EXPECT_EQ(registry().NameOf(*g->AddComponent<TargetPlus>()), "TargetPlus");
  EXPECT_EQ(registry().NameOf(*g->AddComponent<UnlistedTarget>()), "Target");
  EXPECT_EQ(registry().NameOf(*g->AddComponent<Unlisted>()), "");
}

TEST_F(Registry, MethodsAreFoundByTypeIncludingInheritedOnesAndTheGameObjectPseudoType) {
  EXPECT_NE(registry().FindMethod("Target", "Hit"), nullptr);
  EXPECT_NE(registry().FindMethod("TargetPlus", "Hit"), nullptr);
  EXPECT_EQ(registry().FindMethod("Target", "Explode"), nullptr);
  EXPECT_EQ(registry().FindMethod("Nobody", "Hit"), nullptr);
  const auto* setActive = registry().FindMethod("GameObject", "SetActive");
  ASSERT_NE(setActive, nullptr);
  EXPECT_EQ(setActive->argument, eng::data::ArgumentKind::Bool);
  EXPECT_EQ(registry().FindMethod("GameObject", "Destroy"), nullptr);
  auto* g = eng::GameObject::Create("g");
  setActive->call(g, false);
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(Registry, AListenerOnADerivedTypeCallsTheInheritedMethod) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "A", "components": [
    {"type": "Everything", "onFire": [{"target": "B", "method": "TargetPlus.Add", "argument": 2}]}]},
    {"name": "B", "components": [{"type": "Target"}, {"type": "TargetPlus"}]}])"));
  Find("A")->GetComponent<datatest::Everything>()->onFire.Invoke();
  // B holds a plain Target first and a TargetPlus second. Totals of 2 and 0 show that the type
  // prefix in "TargetPlus.Add" chose the component, although Add is inherited.
  EXPECT_EQ(Find("B")->GetComponent<TargetPlus>()->total, 2);
  EXPECT_EQ(Find("B")->GetComponents<Target>()[0]->total, 0);
}

}  // namespace
