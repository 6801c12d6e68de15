// Objects written as instances of a template: built in place, renamed and placed by the file,
// with the template's references kept inside each instance and the file's references into it.
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "engine/data/Resources.h"

namespace {

using datatest::Everything;
using datatest::Target;

class TemplateInstances : public datatest::DataTest {
 protected:
  void SetUp() override {
    // Parsed templates are kept in a cache that outlives the fixture, so an older Shopper could
    // otherwise be used in place of the file written next.
    eng::data::Resources::ClearCache();
    // The inner references start with the template's root name, "Shopper". They must still resolve
    // once an instance has been renamed to Anna or Ben.
    Write("People/Shopper.json", R"({"name": "Shopper", "position": [9, 9, 9],
      "components": [{"type": "Everything", "other": "Shopper/Hand/Basket", "target": "Shopper"},
                     {"type": "Target"}],
      "children": [{"name": "Hand", "position": [0.3, 1, 0], "children": [{"name": "Basket"}]}]})");
  }
  void TearDown() override {
    // Drops the templates parsed from this test's files before the base class cleans up, so later
    // tests do not find them in the cache.
    eng::data::Resources::ClearCache();
    DataTest::TearDown();
  }
};

TEST_F(TemplateInstances, AreBuiltInPlaceWithTheirOwnReferences) {
  // Anna overrides the position and rotation, while Ben overrides only the name and active flag.
  // Till looks into both instances by their new names, including a path down to Ben's Basket.
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "Store", "children": [
      {"template": "People/Shopper", "name": "Anna", "position": [1, 0, 2], "rotation": [0, 90, 0]},
      {"template": "People/Shopper", "name": "Ben", "active": false}]},
    {"name": "Till", "components": [{"type": "Everything",
      "other": "Store/Ben/Hand/Basket", "target": "Store/Anna"}]}
  ])"));
  eng::GameObject* anna = Find("Store/Anna");
  eng::GameObject* ben = Find("Store/Ben");
  ASSERT_TRUE(anna && ben);
  EXPECT_EQ(anna->transform().localPosition, (eng::Vec3{1, 0, 2}));
  // The angle is read back from a quaternion, hence the tolerance where the position is compared
  // exactly.
  EXPECT_NEAR(anna->transform().localEulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(ben->transform().localPosition, (eng::Vec3{9, 9, 9}));  // the template's own
  EXPECT_TRUE(anna->activeSelf());
  EXPECT_FALSE(ben->activeSelf());
  for (eng::GameObject* person : {anna, ben}) {
    auto* own = person->GetComponent<Everything>();
    // Each instance must point at its own Basket and its own Target; a mix-up between Anna and Ben
    // would fail here.
    EXPECT_EQ(own->other.get(), person->Find("Hand/Basket")) << person->name();
    EXPECT_EQ(own->target.get(), person->GetComponent<Target>()) << person->name();
  }
  auto* till = Find("Till")->GetComponent<Everything>();
  EXPECT_EQ(till->other.get(), ben->Find("Hand/Basket"));
  // The file names only the object "Store/Anna"; the typed field picks the Target component on it.
  EXPECT_EQ(till->target.get(), anna->GetComponent<Target>());
}

TEST_F(TemplateInstances, BadInstancesNameTheFileAndThePlace) {
  // This template has itself as a child, so building it without a check would never end.
  Write("People/Loop.json", R"({"name": "Loop", "children": [{"template": "People/Loop"}]})");
  struct Case {
    const char* object;
    const char* message;
  };
  const Case cases[] = {
      {R"({"template": "People/Nobody"})", "/objects/0/template: no template 'People/Nobody'"},
      {R"({"template": "People/Shopper", "children": [{"name": "Extra"}]})",
       "/objects/0: an instance of 'People/Shopper' sets only name, active, tag, layer, position, rotation"},
      {R"({"template": "People/Loop"})", "/objects/0/template: no template 'People/Loop'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // Each case starts with an empty cache and log, so a message left by the case before cannot
    // satisfy the check.
    eng::data::Resources::ClearCache();
    log_->Clear();
    EXPECT_FALSE(LoadObjects(std::string("[") + c.object + "]"));
    EXPECT_TRUE(Logged(std::string("scenes/Test.json: ") + c.message));
    // One bad instance rejects the whole load and leaves no objects in the world.
    EXPECT_EQ(ObjectCount(), 0);
  }
  // Reads the log left by the last case, so the Loop case must stay at the end of the table.
  EXPECT_TRUE(Logged("does 'People/Loop' contain itself?"));
}

}  // namespace
