#include <gtest/gtest.h>

#include "DataTestTypes.h"

namespace {

using eng::data::CheckAssets;
using Strings = std::vector<std::string>;

class AssetCheck : public datatest::DataTest {
 protected:
  // The base constructor has already set the temporary root by the time this body runs, so this
  // call replaces it.
  AssetCheck() { eng::data::Assets::SetRoot(SM_TEST_DATA_DIR "/engine_data_check"); }
};

Strings Texts(const std::vector<eng::data::DataError>& errors) {
  Strings out;
  for (auto& e : errors) out.push_back(e.Text());
  return out;
}

TEST_F(AssetCheck, ReportsEveryProblemOfEveryFileInOnePass) {
  const Strings expected = {
      "scenes/Bad.json: /objects/0/components/0/type: unknown component type 'Gizmo'",
      "scenes/Bad.json: /objects/0/components/1/speeed: unknown field 'speeed' of Everything",
      "scenes/Bad.json: /objects/0/children/0/colour: unknown key 'colour' of an object",
      "scenes/Bad.json: /objects/0/components/2/id: expected a string",
      "scenes/Bad.json: /objects/0/components/1/other: no object 'Shop/Till' (wanted an object)",
      "scenes/Bad.json: /objects/0/components/1/target: object 'scene:Canvas' does not carry a Target "
      "component",
      "scenes/Bad.json: /objects/0/components/2/buddy: no object 'Nobody' (wanted an object)",
      "Prefabs/Syntax.json: 3:1: unexpected end of the file; expected a value",
      "Prefabs/Thing.json: /components/0/other: no object 'scene:Canvas/Gone' (wanted an object)",
      "Prefabs/Thing.json: /components/0/onFire/0/target: no object 'Thing/Knob' (wanted a Target component)",
  };
  EXPECT_EQ(Texts(CheckAssets({{"config"}, {}, {}, {}})), expected);
}

TEST_F(AssetCheck, KeepsNothingAndWakesNothing) {
  int scenesBefore = world().scenes().sceneCount();
  CheckAssets({{"config"}, {}, {}, {}});
  EXPECT_EQ(world().scenes().sceneCount(), scenesBefore);
  EXPECT_EQ(ObjectCount(), 0);
  EXPECT_TRUE(datatest::Journal().empty());
}

TEST_F(AssetCheck, OtherDataFoldersAreCheckedAsTemplatesUnlessNamed) {
  // Called without arguments, the check reports catalogue.json under config exactly once, whereas
  // the list above, made with "config" passed in, has no entry for it.
  Strings all = Texts(CheckAssets());
  EXPECT_EQ(
      std::count_if(all.begin(), all.end(), [](auto& t) { return t.starts_with("config/catalogue.json"); }),
      1);
}

TEST_F(AssetCheck, RunsTheGameRulesOnEachRootOfScenesAndTemplates) {
  auto naming = [](std::string kind) {
    return [kind](const eng::GameObject& root, Strings& problems) { problems.push_back(kind + " " + root.name()); };
  };
  const Strings all = Texts(CheckAssets({{"config"}, {}, {naming("template")}, {naming("scene")}}));
  const struct {
    const char* text;
    bool found;
  } cases[] = {
      {"scenes/Good.json: scene Canvas", true},
      {"scenes/Bad.json: scene Shop", true},
      {"Prefabs/Thing.json: template Thing", true},
      {"Prefabs/Thing.json: scene Thing", false},
      {"scenes/Good.json: template Canvas", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::find(all.begin(), all.end(), c.text) != all.end(), c.found) << c.text;
}

TEST_F(AssetCheck, WorksWithoutAWorld) {
  world_.reset();
  EXPECT_EQ(CheckAssets({{"config"}, {}, {}, {}}).size(), 10u);
  EXPECT_FALSE(eng::World::Exists());
}

}  // namespace
