/*
 * Loads small scenes whose Everything component sets fields from JSON, then reads the values back
 * from the live object. Good values are compared with what the C++ field should hold, including
 * references and a template. Wrong values must make the load fail, with the file, the JSON path
 * and the expectation in the log. Each test writes its text through LoadObjects, so a path in an
 * error starts at scenes/Test.json.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"

namespace {

using datatest::Everything;
using datatest::Mood;
using datatest::Target;
using eng::Color;
using eng::Quat;
using eng::Vec3;

class Fields : public datatest::DataTest {};

TEST_F(Fields, EveryKindOfFieldIsRead) {
  // The template file has to exist before the load, because the scene's "prefab" field names it
  // and a missing template is an error.
  Write("Props/Crate.json", R"({"name": "Crate"})");
  ASSERT_TRUE(LoadObjects(R"([
    {"name": "Holder", "components": [{"type": "Everything",
      "flag": true, "count": -42, "small": 200, "speed": 2.5, "precise": 0.125, "label": "hello",
      "size": [3, 4], "offset": [1, -2, 3.5], "turn": [0, 90, 0], "tint": [0.5, 0.25, 1],
      "mood": "Angry", "numbers": [3, 1, 2], "range": {"min": -1, "max": 5},
      "ranges": [{"min": 1}, {"max": 9}], "other": "Holder/Child", "target": "Aim",
      "others": ["Aim", "Holder"], "prefab": "Props/Crate"}],
     "children": [{"name": "Child"}]},
    {"name": "Aim", "components": [{"type": "Target"}]}
  ])"));
  auto* e = Find("Holder")->GetComponent<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, -42);
  EXPECT_EQ(e->small, 200);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  EXPECT_DOUBLE_EQ(e->precise, 0.125);
  EXPECT_EQ(e->label, "hello");
  EXPECT_EQ(e->size, (eng::Vec2{3, 4}));
  EXPECT_EQ(e->offset, (Vec3{1, -2, 3.5f}));
  // A quaternion and its negation describe the same rotation, so the comparison is by rotation and
  // not by component.
  EXPECT_TRUE(eng::SameRotation(e->turn, Quat::Euler(0, 90, 0)));
  // The file gives three numbers for the tint; the alpha left out becomes 1.
  EXPECT_EQ(e->tint, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(e->mood, Mood::Angry);
  EXPECT_EQ(e->numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(e->range.min, -1);
  EXPECT_EQ(e->range.max, 5);
  ASSERT_EQ(e->ranges.size(), 2u);
  EXPECT_EQ(e->ranges[0].min, 1);
  EXPECT_EQ(e->ranges[1].max, 9);
  EXPECT_EQ(e->other.get(), Find("Holder/Child"));
  // "Aim" names an object, but the field is a reference to a Target, so it binds to that component
  // on the object.
  EXPECT_EQ(e->target.get(), Find("Aim")->GetComponent<Target>());
  ASSERT_EQ(e->others.size(), 2u);
  EXPECT_EQ(e->others[0].get(), Find("Aim"));
  EXPECT_EQ(e->others[1].get(), Find("Holder"));
  ASSERT_TRUE(e->prefab);
  EXPECT_EQ(e->prefab.name(), "Crate");
}

TEST_F(Fields, ColoursAcceptListsAndHexTexts) {
  struct Case {
    const char* json;
    Color expected;
  };
  // Two hex digits make one channel, divided by 255: in "#ff8000", ff is 255 and gives 1, 80 is
  // 128 and gives 128/255, and 00 gives 0. With six digits alpha is 1; a fourth pair sets it, so
  // "#00000080" has alpha 128/255.
  const Case cases[] = {
      {"[1, 0, 0]", {1, 0, 0, 1}},
      {"[0, 1, 0, 0.5]", {0, 1, 0, 0.5f}},
      {R"("#ff8000")", {1, 128 / 255.0f, 0, 1}},
      {R"("#00000080")", {0, 0, 0, 128 / 255.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ASSERT_TRUE(LoadObjects(std::string(R"([{"name": "A", "components": [{"type": "Everything", "tint": )") +
                            c.json + "}]}]"));
    EXPECT_EQ(Find("A")->GetComponent<Everything>()->tint, c.expected);
  }
}

TEST_F(Fields, ObjectKeysSetTheTransformTagLayerAndActivity) {
  ASSERT_TRUE(LoadObjects(R"([{"name": "Shelf", "tag": "Rack", "layer": 7, "active": false,
    "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2],
    "components": [{"type": "Target", "enabled": false}], "children": [{"name": "Top"}]}])"));
  auto* shelf = Find("Shelf");
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->tag(), "Rack");
  EXPECT_EQ(shelf->layer(), 7);
  EXPECT_FALSE(shelf->activeSelf());
  // Top has no "active" key of its own; it is inactive in the hierarchy because its parent is.
  EXPECT_FALSE(shelf->GetChild(0)->activeInHierarchy());
  EXPECT_EQ(shelf->transform().localPosition, (Vec3{1, 2, 3}));
  // The angles are compared with a tolerance, unlike the position and scale, which must come back
  // exactly.
  EXPECT_TRUE(eng::NearlyEqual(shelf->transform().localEulerAngles(), {0, 0, 90}));
  EXPECT_EQ(shelf->transform().localScale, (Vec3{2, 2, 2}));
  EXPECT_FALSE(shelf->GetComponent<Target>()->enabled());
}

// A wrong value names the file, the JSON path of the field and what was expected.
TEST_F(Fields, WrongValuesAreErrorsAtTheirPath) {
  struct Case {
    const char* field;
    const char* value;
    const char* message;
  };
  // Each value is valid JSON, so the fault lies in its type, shape or range. For example, 300 is a
  // whole number but does not fit the unsigned char `small`, which ends at 255.
  const Case cases[] = {
      {"flag", "1", "expected true or false"},
      {"count", "1.5", "expected a whole number"},
      {"small", "300", "out of range"},
      {"speed", R"("fast")", "expected a number"},
      {"label", "7", "expected a string"},
      {"size", "[1, 2, 3]", "expected [x, y]"},
      {"offset", "[1, 2]", "expected [x, y, z]"},
      {"turn", R"({"y": 90})", "expected Euler angles"},
      {"tint", R"("#12345")", "expected a colour"},
      {"mood", R"("Sleepy")", "unknown value 'Sleepy'"},
      {"numbers", "[1, \"two\"]", "expected a whole number"},
      {"range", R"({"mid": 1})", "unknown field 'mid' of Range"},
      {"other", "5", "expected an object path"},
      {"prefab", R"("Props/Missing")", "no template 'Props/Missing'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    log_->Clear();
    // The faulty component is the second one of the second object, so a path that ignored either
    // index would not match /objects/1/components/1.
    EXPECT_FALSE(LoadObjects(std::string(R"([{"name": "A"}, {"name": "B", "components": [{"type": "Target"},
      {"type": "Everything", ")") +
                             c.field + "\": " + c.value + "}]}]"));
    std::string place = std::string("scenes/Test.json: /objects/1/components/1/") + c.field;
    // A fault inside a value extends the path: in [1, "two"] the element at index 1 is wrong,
    // giving .../numbers/1, and the unknown key of the range gives .../range/mid.
    if (std::string(c.field) == "numbers") place += "/1";
    if (std::string(c.field) == "range") place += "/mid";
    EXPECT_TRUE(Logged(place + ": ")) << log_->Entries().back().message;
    EXPECT_TRUE(Logged(c.message)) << log_->Entries().back().message;
    // A has no fault and comes first in the file, yet it must not exist either, since one error
    // rejects the whole scene.
    EXPECT_EQ(Find("A"), nullptr);
  }
}

}  // namespace
