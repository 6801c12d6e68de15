/*
 * Exercises ParsePlan, both directly on texts and through scene loads. Two kinds of fault are kept
 * apart: a syntax error ends the parse and is placed by line and column, while schema errors are
 * collected and placed by JSON path. With either kind, a load must leave no objects behind. The
 * remaining tests cover limits: the number of errors kept, the nesting depth, and the scene names
 * that may be turned into file paths.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "engine/data/Parser.h"

namespace {

using eng::data::ParsePlan;
using eng::data::PlanKind;

class Parsing : public datatest::DataTest {};

// "line:column", both whole numbers.
bool IsLineColumn(const std::string& place) {
  // A JSON path such as "/objects/0" has no colon and fails. A second colon would end up in the
  // part after the first and fail the digit test.
  size_t colon = place.find(':');
  auto digits = [](std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == s.npos; };
  return colon != std::string::npos && digits(place.substr(0, colon)) && digits(place.substr(colon + 1));
}

// The place is the line and column of the character at fault.
TEST_F(Parsing, BrokenJsonIsReportedAtLineAndColumnAndCreatesNothing) {
  struct Case {
    const char* text;
    const char* place;
  };
  // Text that ends too early is reported one past its last character: the second text has 13
  // characters, giving 1:14. The number 1e999 is too large even for a double, so it counts as a
  // syntax error placed at its first digit, 1:31.
  const Case cases[] = {
      {"", "1:1"},
      {"{\"objects\": [", "1:14"},
      {"{\"objects\": []", "1:15"},
      {"{\n  \"objects\": [\n    {\"name\" \"A\"}\n  ]\n}", "3:13"},
      {"{\"objects\": [{\"name\": \"A\",}]}", "1:27"},
      {"{\"objects\": [{\"name\": 'A'}]}", "1:23"},
      {"{\"objects\": [{\"name\": \"A\"}]} trailing", "1:30"},
      {"{\"objects\": [{\"scale\": [1, 2, 1e999]}]}", "1:31"},
      {"{\"objects\": [{\"name\": \"\xff\"}]}", "1:24"},
      {"\x01\x02\x03", "1:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log_->Clear();
    Write("scenes/Broken.json", c.text);
    EXPECT_FALSE(LoadNow("Broken"));
    EXPECT_TRUE(Logged(std::string("scenes/Broken.json: ") + c.place + ": "))
        << log_->Entries().back().message;
    EXPECT_EQ(ObjectCount(), 0);
  }
}

// Every prefix of a good file is broken somewhere; each one gives a line:column and no crash.
TEST_F(Parsing, EveryTruncationOfAGoodFileIsAnError) {
  const std::string good = R"({"objects": [
    {"name": "A", "position": [1, 2, 3], "components": [{"type": "Everything", "label": "x\"y",
      "onFire": [{"target": "A", "method": "Target.Hit"}]}, {"type": "Target"}],
     "children": [{"name": "B", "active": false}]}
  ], "settings": {"sky": "night"}})";
  // The untruncated text must parse, otherwise the errors below would not prove anything about the
  // cut.
  ASSERT_TRUE(ParsePlan(good, PlanKind::Scene, "Good", "Good.json")->ok());
  for (size_t length = 0; length < good.size(); ++length) {
    auto plan = ParsePlan(std::string_view(good).substr(0, length), PlanKind::Scene, "Good", "Good.json");
    // One error is expected because reading stops at the break. The roots must be empty even when
    // the cut comes after a complete object.
    ASSERT_EQ(plan->errors.size(), 1u) << length;
    EXPECT_TRUE(IsLineColumn(plan->errors[0].place)) << plan->errors[0].Text();
    EXPECT_TRUE(plan->roots.empty());
  }
}

// Errors come in file order.
TEST_F(Parsing, SchemaErrorsNameTheJsonPathAndAllOfThemAreFound) {
  auto plan = ParsePlan(R"({"objects": [
    {"name": "A", "colour": "red", "layer": 40, "position": "up",
     "components": [{"type": "Target"}, {"type": "Gizmo"}, {"type": "Target", "power": 3}, {"speed": 1}, 7],
     "children": [{"name": 5}, "child", {"children": [{"components": [{"type": "Probe", "idd": "x"}]}]}]}
  ], "music": "loud", "settings": 3})",
                        PlanKind::Scene, "S", "scenes/S.json");
  std::vector<std::string> texts;
  for (auto& e : plan->errors) texts.push_back(e.place + ": " + e.message);
  // Parsing goes on after each fault, even within the same object. An entry that cannot be read as
  // a component, such as the 7, gives one error, and the entries after it keep their own indices.
  const std::vector<std::string> expected = {
      "/objects/0/colour: unknown key 'colour' of an object",
      "/objects/0/layer: a layer is a number from 0 to 31",
      "/objects/0/position: expected [x, y, z]",
      "/objects/0/components/1/type: unknown component type 'Gizmo'",
      "/objects/0/components/2/power: unknown field 'power' of Target",
      "/objects/0/components/3: a component needs a \"type\" naming a registered component",
      "/objects/0/components/4: expected a component {\"type\": ..., fields...}",
      "/objects/0/children/0/name: expected a string",
      "/objects/0/children/1: expected an object {\"name\", \"components\", \"children\", ...}",
      "/objects/0/children/2/children/0/components/0/idd: unknown field 'idd' of Probe",
      "/music: unknown key 'music' of a scene",
      "/settings: expected an object of scene settings",
  };
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(plan->errors.front().file, "scenes/S.json");
}

// A file with a flood of faults reports the first hundred and counts the rest, so its log line
// stays readable; a floating-point value a float cannot hold is one of the faults.
TEST_F(Parsing, AFloodOfErrorsIsCutToTheFirstHundredAndACount) {
  std::string objects;
  for (int i = 0; i < 130; ++i) objects += std::string(i ? ", " : "") + R"({"colour": 1})";
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, so it passes as syntax and
  // fails as a position.
  objects += R"(, {"position": [1e39, 0, 0]})";
  auto plan = ParsePlan(R"({"objects": [)" + objects + "]}", PlanKind::Scene, "S", "scenes/S.json");
  // There are 130 unknown keys and one bad position, 131 faults in all. The first 100 are kept and
  // one closing entry counts the other 31, which makes 101.
  ASSERT_EQ(plan->errors.size(), 101u);
  EXPECT_EQ(plan->errors[99].place, "/objects/99/colour");
  EXPECT_EQ(plan->errors[100].Text(), "scenes/S.json: and 31 more problems");
  // In the flooded text the bad number falls among the faults that are merely counted, so its
  // message is checked with a file of its own.
  EXPECT_FALSE(LoadObjects(R"([{"position": [0, 1e39, 0]}])"));
  EXPECT_TRUE(Logged("scenes/Test.json: /objects/0/position: the number 1e+39 is out of range"));
}

TEST_F(Parsing, ASchemaErrorFailsTheLoadWithNothingCreated) {
  EXPECT_FALSE(LoadObjects(R"([{"name": "A", "components": [{"type": "Target"}]},
                               {"name": "B", "components": [{"type": "Gizmo"}]}])"));
  EXPECT_TRUE(Logged("scenes/Test.json: /objects/1/components/0/type: unknown component type 'Gizmo'"));
  // A is valid and precedes the fault, so a count of zero shows that nothing is built before the
  // whole file has been checked.
  EXPECT_EQ(ObjectCount(), 0);
}

TEST_F(Parsing, ATemplateIsOneObjectNamedAfterItsFileUnlessItSaysOtherwise) {
  // The third argument supplies the root's name when the text has none; the child keeps the name
  // it was given.
  auto unnamed = ParsePlan(R"({"children": [{"name": "Door"}]})", PlanKind::Template, "Shop", "T/Shop.json");
  ASSERT_TRUE(unnamed->ok());
  ASSERT_EQ(unnamed->roots.size(), 1u);
  EXPECT_EQ(unnamed->roots[0].name, "Shop");
  EXPECT_EQ(unnamed->roots[0].children[0].name, "Door");
  auto named = ParsePlan(R"({"name": "Store", "speed": 1})", PlanKind::Template, "Shop", "T/Shop.json");
  ASSERT_EQ(named->errors.size(), 1u);
  EXPECT_EQ(named->errors[0].Text(), "T/Shop.json: /speed: unknown key 'speed' of an object");
  // After a schema error the plan still holds what was read, unlike after a syntax error, where
  // the roots are empty.
  EXPECT_EQ(named->roots[0].name, "Store");
}

TEST_F(Parsing, DeepNestingIsAnErrorNotACrash) {
  std::string text = "{\"objects\": [";
  // The brackets are balanced, so the text is well-formed and its depth of 2000 nested objects is
  // the one thing wrong with it.
  for (int i = 0; i < 2000; ++i) text += "{\"children\": [";
  for (int i = 0; i < 2000; ++i) text += "]}";
  text += "]}";
  auto plan = ParsePlan(text, PlanKind::Scene, "Deep", "Deep.json");
  ASSERT_EQ(plan->errors.size(), 1u);
  EXPECT_NE(plan->errors[0].message.find("nest"), std::string::npos);
}

TEST_F(Parsing, SceneNamesThatLeaveTheScenesFolderAreRefused) {
  // The file lies directly in the assets root, one level above scenes, so "../Secret" would find
  // it if the name were simply joined to the folder.
  Write("Secret.json", R"({"objects": [{"name": "Secret"}]})");
  for (const char* name : {"../Secret", "a/b", "", "..", "x\\y"}) {
    SCOPED_TRACE(name);
    log_->Clear();
    EXPECT_FALSE(LoadNow(name));
    EXPECT_TRUE(Logged("is not a scene name"));
  }
  EXPECT_EQ(Find("Secret"), nullptr);
}

}  // namespace
