/*
 * Checks that the component types added by RegisterUiTypes can be created by name, filled from
 * JSON and called through registered method names. Each test starts with a freshly filled
 * registry. Read takes a type name and a JSON object, creates the component and passes each value
 * through the reader registered for its key, so a non-null result stands for a whole object that
 * was accepted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace {

using eng::data::Json;

class UiTypesTest : public ::testing::Test {
 protected:
  UiTypesTest() { eng::RegisterUiTypes(registry_); }

  // Creates a component of `type` and reads `fields` into it; returns it when every field read.
  std::unique_ptr<eng::Component> Read(const std::string& type, const Json& fields) {
    const eng::data::TypeInfo* info = registry_.Find(type);
    if (!info) return nullptr;
    auto component = info->create();
    eng::data::ReadContext ctx("test.json");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      auto field = info->fields.find(it.key());
      // A key without a registered reader fails just like a reader that returns false, so a
      // misspelt field name in a test shows up as a null component.
      if (field == info->fields.end() || !field->second(*component, it.value(), ctx)) return nullptr;
    }
    // A reader may return true and still record an error in the context, so the error list decides
    // last. The move is needed because a unique_ptr can't be copied out of the conditional
    // expression.
    return ctx.errors().empty() ? std::move(component) : nullptr;
  }

  eng::data::ComponentRegistry registry_;
};

TEST_F(UiTypesTest, SceneDataSetsTheUiFields) {
  auto text = Read("Text", Json::parse(R"({"text": "Privacy Policy", "fontSize": 32, "alignment": "MiddleCenter",
      "color": [1, 0, 0, 1], "links": [{"id": "privacy", "start": 0, "length": 7}]})"));
  ASSERT_NE(text, nullptr);
  // Read returns the base type, so this cast relies on the "Text" entry creating an eng::Text.
  auto& label = static_cast<eng::Text&>(*text);
  EXPECT_EQ(label.alignment, eng::TextAnchor::MiddleCenter);
  ASSERT_EQ(label.links.size(), 1u);
  EXPECT_EQ(label.links[0].length, 7);

  auto image = Read("Image", Json::parse(R"({"sprite": "cash", "type": "Filled", "fillAmount": 0.5})"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(static_cast<eng::Image&>(*image).type, eng::ImageType::Filled);

  auto canvas = Read("Canvas", Json::parse(R"({"renderMode": "WorldSpace", "sortingOrder": 3})"));
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(static_cast<eng::Canvas&>(*canvas).renderMode, eng::RenderMode::WorldSpace);

  EXPECT_NE(Read("RectTransform", Json::parse(R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0],
      "anchoredPosition": [0, 10], "sizeDelta": [-20, 60]})")), nullptr);
  EXPECT_NE(Read("CanvasGroup", Json::parse(R"({"alpha": 0, "interactable": false, "blocksRaycasts": true})")), nullptr);
  EXPECT_NE(Read("Toggle", Json::parse(R"({"isOn": true, "interactable": false})")), nullptr);
  EXPECT_NE(Read("Button", Json::parse(R"({"interactable": false, "pressedColor": "#c8c8c8"})")), nullptr);
}

TEST_F(UiTypesTest, UnknownEnumNameIsAnError) {
  EXPECT_EQ(Read("Text", Json::parse(R"({"alignment": "Centre"})")), nullptr);
}

TEST_F(UiTypesTest, ScenesCanShowAndHideCanvasesAndSetToggles) {
  EXPECT_NE(registry_.FindMethod("Canvas", "SetEnabled"), nullptr);
  EXPECT_NE(registry_.FindMethod("Toggle", "SetIsOn"), nullptr);
}

}  // namespace
