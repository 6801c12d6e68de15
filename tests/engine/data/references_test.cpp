/*
 * Covers how object paths in a scene file become references on the loaded components. Paths may
 * point forward, deep into the tree or, with the "scene:" prefix, into another loaded scene. A
 * path that resolves to nothing, or to an object without the wanted component, fails the whole
 * load. The failure tests look at the log, the object count and the journal together, to show that
 * no object stays and no Probe hook ran.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"

namespace {

using datatest::Everything;
using datatest::Probe;
using datatest::Target;

class References : public datatest::DataTest {};

TEST_F(References, PointAtObjectsLaterInTheFileAndDeepInIt) {
  // First refers to objects that come after it, so binding cannot finish while the file is read
  // from top to bottom. "Last/Middle" names an object, and the Target on it is what gets bound.
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "First", "components": [{"type": "Everything",
      "other": "Last/Middle/Leaf", "target": "Last/Middle", "others": ["Last", "First"]}]},
    {"name": "Last", "children": [{"name": "Middle", "components": [{"type": "Target"}],
      "children": [{"name": "Leaf"}]}]}
  ])"));
  auto* e = Find("First")->GetComponent<Everything>();
  EXPECT_EQ(e->other.get(), Find("Last/Middle/Leaf"));
  EXPECT_EQ(e->target.get(), Find("Last/Middle")->GetComponent<Target>());
  EXPECT_EQ(e->others[0].get(), Find("Last"));
  EXPECT_EQ(e->others[1].get(), Find("First"));
}

TEST_F(References, SameNamedSiblingsResolveToTheFirstThatHasTheRestOfThePath) {
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "Rack"},
    {"name": "Rack", "children": [{"name": "Shelf"}]},
    {"name": "User", "components": [{"type": "Everything", "other": "Rack/Shelf"}]}
  ])"));
  // The shelf is fetched by index and not by path, so the expected value does not depend on the
  // path lookup being tested. The first Rack has no Shelf, and the search must go on to the
  // second.
  auto* shelf = world().activeScene()->GetRoot(1)->GetChild(0);
  EXPECT_EQ(Find("User")->GetComponent<Everything>()->other.get(), shelf);
}

TEST_F(References, AnUnresolvedReferenceFailsTheWholeFileAndNamesTheField) {
  struct Case {
    const char* field;
    const char* path;
    const char* message;
  };
  // Store exists but carries a Probe, so the second case finds the object and fails on the
  // component. In the third case "Store" resolves and "Gone" does not, which puts the fault at
  // index 1 of the list.
  const Case cases[] = {
      {"other", R"("Store/Nowhere")", "no object 'Store/Nowhere'"},
      {"target", R"("Store")", "object 'Store' does not carry a Target component"},
      {"others", R"(["Store", "Gone"])", "no object 'Gone'"},
      {"other", R"("scene:Nothing")", "no object 'scene:Nothing'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    log_->Clear();
    EXPECT_FALSE(LoadObjects(std::string(R"([{"name": "Store", "components": [{"type": "Probe"}]},
      {"name": "User", "components": [{"type": "Everything", ")") +
                             c.field + "\": " + c.path + "}]}]"));
    std::string place = std::string("scenes/Test.json: /objects/1/components/0/") + c.field;
    if (std::string(c.field) == "others") place += "/1";
    EXPECT_TRUE(Logged(place + ": " + c.message)) << log_->Entries().back().message;
    EXPECT_EQ(ObjectCount(), 0);
    // Store's Probe would note its Awake here, so an empty journal shows that references are
    // settled before any object wakes.
    EXPECT_TRUE(datatest::Journal().empty());
  }
}

TEST_F(References, EveryUnresolvedReferenceOfAFileIsReported) {
  // The two faults are in different components, so the search for unresolved references must not
  // stop at the first.
  EXPECT_FALSE(LoadObjects(R"([{"name": "User", "components": [
    {"type": "Everything", "other": "A"}, {"type": "Probe", "buddy": "B"}]}])"));
  EXPECT_TRUE(Logged("/objects/0/components/0/other: no object 'A'"));
  EXPECT_TRUE(Logged("/objects/0/components/1/buddy: no object 'B'"));
}

TEST_F(References, SceneReferencesReachIntoOtherLoadedScenes) {
  Write("scenes/Hud.json", R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel"}]}]})");
  ASSERT_TRUE(LoadNow("Hud"));
  Write("scenes/Level.json", R"({"objects": [{"name": "Level", "components": [
    {"type": "Everything", "other": "scene:Canvas/Panel"}]}]})");
  // Additive mode keeps Hud loaded; the default mode is Single. Hud has to be loaded first,
  // because its Canvas must exist when Level's reference is resolved.
  ASSERT_TRUE(LoadNow("Level", eng::LoadSceneMode::Additive));
  EXPECT_EQ(Find("Level")->GetComponent<Everything>()->other.get(), Find("Canvas/Panel"));
}

}  // namespace
