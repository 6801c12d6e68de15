/*
 * Checks the table that maps layer names to the 32 bits of a LayerMask, and the JSON forms a mask
 * can be read from. The table is static state shared by the whole process, so the fixture resets
 * it before and after each test. Tests load names with SetLayerNames, then look them up or decode
 * masks through FieldCodec, and problems are collected in a ReadContext.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"

namespace {

using eng::LayerMask;
using eng::data::Json;
using eng::data::ReadContext;

class LayerNames : public ::testing::Test {
 protected:
  void SetUp() override { LayerMask::ResetLayerNames(); }
  void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerNames, BuiltInLayersAreNamed) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
  EXPECT_FALSE(LayerMask::DefaultRaycastLayers().Contains(2));
  EXPECT_TRUE(LayerMask::DefaultRaycastLayers().Contains(0));
}

TEST_F(LayerNames, GameNamesComeFromData) {
  ReadContext ctx("layers.json");
  ASSERT_TRUE(LayerMask::SetLayerNames(Json::parse(R"({"8": "Player", "9": "Interactable"})"), ctx));
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
  EXPECT_EQ(LayerMask::LayerToName(9), "Interactable");
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  // An unknown name adds no bit and does not spoil the rest: the result is 256 | 512 = 768.
  EXPECT_EQ(LayerMask::GetMask({"Player", "Interactable", "Nobody"}).value, (1u << 8) | (1u << 9));
}

TEST_F(LayerNames, BadTablesChangeNothingAndSayWhere) {
  struct Case {
    const char* json;
    const char* place;
  };
  const Case cases[] = {
      {R"({"8": "Player", "32": "Far"})", "32"},
      {R"({"x": "Player"})", "x"},
      {R"({"8": 3})", "8"},
      {R"({"8": "Player", "9": "Player"})", ""},
      {R"({"8": "Default"})", ""},
  };
  for (const Case& c : cases) {
    ReadContext ctx("layers.json");
    EXPECT_FALSE(LayerMask::SetLayerNames(Json::parse(c.json), ctx)) << c.json;
    ASSERT_FALSE(ctx.errors().empty()) << c.json;
    EXPECT_EQ(ctx.errors().front().file, "layers.json");
    EXPECT_NE(ctx.errors().front().place.find(c.place), std::string::npos) << ctx.errors().front().Text();
    // The first table has a valid "Player" entry beside the bad one, so -1 here shows that a
    // failed load applies none of its entries.
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1) << c.json;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0) << c.json;
  }
}

TEST_F(LayerNames, MasksReadAsBitsNamesOrLists) {
  ReadContext names("layers.json");
  ASSERT_TRUE(LayerMask::SetLayerNames(Json::parse(R"({"8": "Player", "9": "Interactable"})"), names));
  struct Case {
    const char* json;
    uint32_t bits;
  };
  // A number is taken as the raw bits, so 256 is layer 8 and -1 sets all 32. Names go through the
  // table loaded above, and an empty list is a valid mask of nothing.
  const Case cases[] = {
      {"256", 1u << 8},
      {"-1", ~0u},
      {R"("Player")", 1u << 8},
      {R"(["Player", "Interactable", "Default"])", (1u << 8) | (1u << 9) | 1u},
      {"[]", 0},
  };
  for (const Case& c : cases) {
    ReadContext ctx("scene.json");
    LayerMask mask;
    EXPECT_TRUE(eng::data::FieldCodec<LayerMask>::Read(Json::parse(c.json), mask, ctx)) << c.json;
    EXPECT_EQ(mask.value, c.bits) << c.json;
    EXPECT_TRUE(ctx.errors().empty()) << c.json;
  }
}

TEST_F(LayerNames, BadMasksAreReported) {
  // 4294967296 is 2^32, one more than 32 bits can hold; the list fails because it mixes a number
  // with names.
  for (const char* json : {R"("Nobody")", R"(["Default", 4])", "4294967296", "true"}) {
    ReadContext ctx("scene.json");
    LayerMask mask;
    EXPECT_FALSE(eng::data::FieldCodec<LayerMask>::Read(Json::parse(json), mask, ctx)) << json;
    ASSERT_EQ(ctx.errors().size(), 1u) << json;
    EXPECT_EQ(ctx.errors().front().file, "scene.json");
  }
}

}  // namespace
