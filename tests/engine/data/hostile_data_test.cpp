// Scene and template files made to hurt: instances that multiply, strings that go on and on,
// and files that start with a byte-order mark. Each ends in a clear error or loads as meant.
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Parser.h"
#include "engine/data/Resources.h"

namespace {

using eng::data::kMaxPlanObjects;
using eng::data::kMaxStringBytes;

class HostileData : public datatest::DataTest {
 protected:
  // Bomb/Level<depth>.json holds ten instances of Bomb/Level<depth + 1>; the last holds nothing,
  // so Level<n> expands to 1 + 10 + ... + 10^(depth - n) objects.
  void WriteBomb(int depth) {
    for (int level = 1; level <= depth; ++level) {
      std::string children;
      for (int i = 0; level < depth && i < 10; ++i)
        children += std::string(i ? ", " : "") + R"({"template": "Bomb/Level)" + std::to_string(level + 1) + "\"}";
      Write("Bomb/Level" + std::to_string(level) + ".json",
            R"({"name": "L)" + std::to_string(level) + R"(", "children": [)" + children + "]}");
    }
  }
};

// Six levels make 111111 objects: the first template past the cap is refused with the chain its
// count comes from, and nothing is built.
TEST_F(HostileData, InstancesThatMultiplyPastTheCapAreRefusedWithTheirChain) {
  static_assert(kMaxPlanObjects < 111111 && kMaxPlanObjects > 11111);
  WriteBomb(6);
  EXPECT_FALSE(LoadObjects(R"([{"template": "Bomb/Level1"}])"));
  EXPECT_EQ(ObjectCount(), 0);
  EXPECT_TRUE(Logged("Bomb/Level1.json: expands to 111111 objects, more than the " +
                     std::to_string(kMaxPlanObjects) +
                     " one scene or template may make: 10 instances of 'Bomb/Level2' (11111 objects each), "
                     "each holding 10 instances of 'Bomb/Level3' (1111 objects each), each holding"));
  EXPECT_TRUE(Logged("10 instances of 'Bomb/Level6' (1 object each)"));
  // One level less fits, and builds every object.
  eng::data::Resources::ClearCache();
  WriteBomb(5);
  EXPECT_TRUE(LoadObjects(R"([{"template": "Bomb/Level1"}])"));
  EXPECT_EQ(ObjectCount(), 11111);
}

// A scene may not pass the cap by holding many instances of templates that each fit.
TEST_F(HostileData, AScenePastTheCapIsRefusedBeforeAnythingIsBuilt) {
  WriteBomb(5);
  std::string objects;
  for (size_t i = 0; i * 11111 <= kMaxPlanObjects; ++i) objects += std::string(i ? ", " : "") + R"({"template": "Bomb/Level1"})";
  EXPECT_FALSE(LoadObjects("[" + objects + "]"));
  EXPECT_EQ(ObjectCount(), 0);
  EXPECT_TRUE(Logged("scenes/Test.json: expands to"));
  EXPECT_TRUE(Logged("instances of 'Bomb/Level1' (11111 objects each)"));
}

// Names, tags, keys and texts: at the cap they load, past it they are an error at the string's
// start, escaped or not.
TEST_F(HostileData, StringsLongerThanTheCapAreAnErrorAtTheirStart) {
  struct Case {
    std::string object;
    bool loads;
  };
  const std::string atCap(kMaxStringBytes, 'n');
  const std::string pastCap(kMaxStringBytes + 1, 'n');
  const Case cases[] = {
      {R"({"name": ")" + pastCap + "\"}", false},
      {R"({"tag": ")" + pastCap + "\"}", false},
      {R"({"name": "\t)" + pastCap.substr(1) + "\"}", false},
      {R"({")" + pastCap + "\": 1}", false},
      {R"({"components": [{"type": "Everything", "label": ")" + pastCap + "\"}]}", false},
      {R"({"name": ")" + atCap + "\"}", true},  // last: a failed load keeps the scene before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object.substr(0, 40));
    log_->Clear();
    EXPECT_EQ(LoadObjects("[" + c.object + "]"), c.loads);
    if (c.loads) continue;
    EXPECT_TRUE(Logged("scenes/Test.json: 1:"));
    EXPECT_TRUE(Logged("a string longer than " + std::to_string(kMaxStringBytes) + " bytes"));
    EXPECT_EQ(ObjectCount(), 0);
  }
}

// Editors on some systems start a file with a byte-order mark; scenes and templates read past it.
TEST_F(HostileData, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  Write("People/Marked.json", bom + R"({"name": "Marked", "children": [{"name": "Hand"}]})");
  Write("scenes/Marked.json", bom + R"({"objects": [{"name": "Store"}, {"template": "People/Marked"}]})");
  ASSERT_TRUE(LoadNow("Marked"));
  EXPECT_NE(Find("Store"), nullptr);
  EXPECT_NE(Find("Marked/Hand"), nullptr);
  // Only at the start: anywhere else it is a fault like any other stray byte.
  Write("scenes/Twice.json", bom + bom + R"({"objects": []})");
  EXPECT_FALSE(LoadNow("Twice"));
  EXPECT_TRUE(Logged("scenes/Twice.json: 1:4: expected a value"));
}

}  // namespace
