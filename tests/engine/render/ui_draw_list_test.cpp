#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SceneMesh.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using eng::Rect;
using eng::UiDrawList;
using eng::UiVertex;
using eng::Vec2;

// 1280 x 720 shows the 1920 x 1080 canvas at two thirds.
constexpr float kScale = 1280.0f / 1920.0f;

class UiDrawListTest : public test::UiTest {
 protected:
  UiDrawListTest() {
    eng::Screen::SetSize(1280, 720);
    std::string error;
    // EXPECT, because GoogleTest's fatal ASSERT macros return from the function and so cannot be
    // used in a constructor.
    EXPECT_TRUE(atlas_.Build(nullptr, error)) << error;
    canvas_ = MakeCanvas("Hud");
  }

  // Returns the shared list, so the next gather replaces what an earlier reference shows.
  const UiDrawList& Screen() {
    batcher_.GatherScreen(world(), list_);
    return list_;
  }
  // The screen rectangle of quad `q`.
  Rect QuadRect(size_t q) const {
    // Each quad owns four vertices in a row, so quad 2 starts at vertex 8. Vertices 0 and 2 are
    // opposite corners, the lower and the upper one, which is enough for an upright rectangle.
    const UiVertex* v = &list_.vertices[q * 4];
    return {{v[0].position[0], v[0].position[1]}, {v[2].position[0], v[2].position[1]}};
  }
  // Reads the first vertex alone, taking the quad to be of one colour.
  const uint8_t* QuadColor(size_t q) const { return list_.vertices[q * 4].color; }

  eng::UiAtlas atlas_;
  // Members are initialised in the order they are declared, so atlas_ must stay above the batcher
  // that is built from it.
  eng::UiBatcher batcher_{atlas_};
  UiDrawList list_;
  eng::GameObject* canvas_;
};

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f);
}

TEST_F(UiDrawListTest, APlainImageCoversItsScaledRectangleInItsColour) {
  auto* image = MakeImage(canvas_, "Panel", {150, 0}, {300, 150});
  image->color = {0.2f, 0.4f, 0.6f, 1};
  ASSERT_EQ(Screen().quadCount(), 1u);
  // The panel is 300 wide and centred 150 right of the middle, so its left edge is at 640 and its
  // right at 640 + 200 = 840. Its height of 150 gives 360 - 50 to 360 + 50.
  ExpectRect(QuadRect(0), {{640 + 0 * kScale, 360 - 75 * kScale}, {640 + 300 * kScale, 360 + 75 * kScale}});
  EXPECT_EQ(QuadColor(0)[0], 51);
  EXPECT_EQ(QuadColor(0)[1], 102);
  EXPECT_EQ(QuadColor(0)[2], 153);
  // A plain rectangle samples only the atlas's white corner.
  const UiVertex* v = &list_.vertices[0];
  EXPECT_EQ(v[0].uv[0], v[2].uv[0]);
  EXPECT_EQ(atlas_.pixels()[0], 255);
}

TEST_F(UiDrawListTest, OpacityGroupsFadeEverythingBeneathThem) {
  auto* panel = MakeImage(canvas_, "Panel", {}, {300, 150});
  MakeImage(panel->gameObject(), "Icon", {}, {50, 50});
  auto* group = panel->gameObject()->AddComponent<eng::CanvasGroup>();
  group->alpha = 0.5f;
  ASSERT_EQ(Screen().quadCount(), 2u);
  // 0.5 * 255 = 127.5 rounds to 128. The icon has no group of its own and fades through its
  // parent's.
  EXPECT_EQ(QuadColor(0)[3], 128);
  EXPECT_EQ(QuadColor(1)[3], 128);
  group->alpha = 0;
  // At zero opacity the quads are left out altogether, not drawn transparent.
  EXPECT_EQ(Screen().quadCount(), 0u);
}

TEST_F(UiDrawListTest, APressedButtonShowsItsPressedTint) {
  auto* button = MakeButton(canvas_, "Play", {}, {200, 100});
  EXPECT_EQ(Screen().quadCount(), 1u);
  EXPECT_EQ(QuadColor(0)[0], 255);
  script().Press({640, 360});  // the screen's centre
  Frames(1);
  EXPECT_EQ(Screen().quadCount(), 1u);
  EXPECT_EQ(QuadColor(0)[0], 199);  // white times the pressed colour, 0.78
  script().Release();
  Frames(2);
  Screen();
  EXPECT_EQ(QuadColor(0)[0], 255);
  // No frame runs between this change and the gather, so the disabled tint must show without
  // waiting for an update.
  button->interactable = false;
  Screen();
  EXPECT_EQ(QuadColor(0)[3], 128);  // the disabled colour's alpha
}

TEST_F(UiDrawListTest, AFilledImageShowsOnlyItsFilledPartOfThePicture) {
  auto* bar = MakeImage(canvas_, "Bar", {}, {400, 40});
  bar->sprite = "Circle";
  bar->type = eng::ImageType::Filled;
  bar->fillAmount = 0.25f;
  ASSERT_EQ(Screen().quadCount(), 1u);
  Rect r = QuadRect(0);
  // A quarter of 400 units is 100, or 66.7 pixels, measured from the bar's left edge, which stays
  // where the full bar's would be.
  EXPECT_NEAR(r.width(), 100 * kScale, 0.01f);
  EXPECT_NEAR(r.min.x, 640 - 200 * kScale, 0.01f);
  const eng::UiAtlas::Sprite* circle = atlas_.FindSprite("Circle");
  const UiVertex* v = &list_.vertices[0];
  // The texture span is cut by the same quarter as the rectangle, so the picture is cropped and
  // not squeezed.
  EXPECT_NEAR(v[1].uv[0] - v[0].uv[0], circle->pixels.width() * 0.25f / eng::UiAtlas::kWidth, 1e-6f);
  bar->fillAmount = 0;
  EXPECT_EQ(Screen().quadCount(), 0u);
}

TEST_F(UiDrawListTest, ASlicedPanelKeepsItsCornersAtTheirOwnSize) {
  auto* panel = MakeImage(canvas_, "Panel", {}, {600, 300});
  panel->sprite = "RoundedPanel";
  // The nine quads form a three by three grid, in which quad 0 is a corner and quad 4 the middle.
  // The border, in the sprite's pixels, is used as canvas units, so just the middle takes up the
  // panel's extra size.
  ASSERT_EQ(Screen().quadCount(), 9u);
  const float border = atlas_.FindSprite("RoundedPanel")->border;
  Rect corner = QuadRect(0);
  EXPECT_NEAR(corner.width(), border * kScale, 0.01f);
  EXPECT_NEAR(corner.height(), border * kScale, 0.01f);
  Rect middle = QuadRect(4);
  EXPECT_NEAR(middle.width(), (600 - 2 * border) * kScale, 0.01f);
}

TEST_F(UiDrawListTest, AnUnknownPictureIsAPlainRectangleAndSaidOnce) {
  MakeImage(canvas_, "Logo", {}, {100, 100})->sprite = "NoSuchPicture";
  EXPECT_EQ(Screen().quadCount(), 1u);
  // A second gather meets the unknown name again, and must not log it again.
  Screen();
  int said = 0;
  for (const auto& entry : log_->Entries())
    said += entry.message.find("No picture named 'NoSuchPicture'") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST_F(UiDrawListTest, HiddenObjectsAndDisabledCanvasesAreNotDrawn) {
  auto* image = MakeImage(canvas_, "Panel", {}, {100, 100});
  auto* other = MakeCanvas("Popup", 1);
  MakeImage(other, "Body", {200, 0}, {100, 100});  // beside the panel, hiding none of it
  EXPECT_EQ(Screen().quadCount(), 2u);
  image->gameObject()->SetActive(false);
  EXPECT_EQ(Screen().quadCount(), 1u);
  // The image below stays active here; disabling its canvas alone is enough to drop it.
  other->GetComponent<eng::Canvas>()->SetEnabled(false);
  EXPECT_EQ(Screen().quadCount(), 0u);
}

struct Cover {
  const char* name;
  float alpha;   // of the later panel
  Vec2 offset;   // of the later panel from the label
  size_t drawn;  // quads drawn of the label and the panel
};

// WithParamInterface adds GetParam to a fixture that already derives from a GoogleTest fixture.
class UiCoverTest : public UiDrawListTest, public ::testing::WithParamInterface<Cover> {};

// What an opaque panel drawn later hides wholly is left out; anything it only partly hides, or
// hides through its transparency, is drawn.
TEST_P(UiCoverTest, OnlyWhatAnOpaquePanelHidesWhollyIsLeftOut) {
  auto* label = MakeImage(canvas_, "Label", {}, {100, 40});
  label->color = {1, 0, 0, 1};
  auto* popup = MakeCanvas("Popup", 1);
  auto* panel = MakeImage(popup, "Panel", GetParam().offset, {300, 200});
  panel->color = {1, 1, 1, GetParam().alpha};
  ASSERT_EQ(Screen().quadCount(), GetParam().drawn);
  // The label is pure red, so a green of 255 can come from the panel alone.
  EXPECT_EQ(QuadColor(GetParam().drawn - 1)[1], 255) << "the panel is drawn last";
  // There is one kind per quad, so leaving out a quad must drop its kind too.
  EXPECT_EQ(list_.kinds.size(), GetParam().drawn);
}

// The label spans -50 to 50 across and the panel 300 around its offset. At 180 the panel starts at
// 30 and hides just the label's right end; at 400 it starts at 250 and misses it.
INSTANTIATE_TEST_SUITE_P(UiDrawList, UiCoverTest,
                         ::testing::Values(Cover{"Opaque", 1, {}, 1}, Cover{"SeeThrough", 0.6f, {}, 2},
                                           Cover{"Partly", 1, {180, 0}, 2}, Cover{"Beside", 1, {400, 0}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Dimming {
  const char* name;
  Vec2 backdropSize;  // an opaque grey backdrop under the label
  Vec2 labelOffset;
  bool folded;
};

class UiDimmingTest : public UiDrawListTest, public ::testing::WithParamInterface<Dimming> {};

// A half-black dimmer over the whole screen: folded into the colours beneath when that gives the
// same picture, else drawn as it is.
TEST_P(UiDimmingTest, ADimmerIsFoldedOnlyWhereThePictureStaysTheSame) {
  auto* backdrop = MakeImage(canvas_, "Backdrop", {}, GetParam().backdropSize);
  backdrop->color = {0.8f, 0.8f, 0.8f, 1};
  auto* label = MakeImage(canvas_, "Label", GetParam().labelOffset, {100, 40});
  label->color = {1, 0.2f, 0.2f, 0.5f};
  auto* popup = MakeCanvas("Popup", 1);
  auto* dim = MakeRect(popup, "Dim", {}, {});
  // Stretches the empty rectangle over the popup canvas, so the dimmer covers the whole screen.
  dim->FillParent();
  dim->gameObject()->AddComponent<eng::Image>()->color = {0, 0, 0, 0.5f};
  Screen();
  if (!GetParam().folded) {
    // Not folded: the dimmer remains as a third quad and the backdrop keeps its own 0.8 * 255 =
    // 204.
    ASSERT_EQ(list_.quadCount(), 3u);
    EXPECT_EQ(QuadColor(2)[3], 128);
    EXPECT_EQ(QuadColor(0)[0], 204);
    return;
  }
  // Folding is exact because blending is linear: darkening a * L + (1 - a) * B by a factor f
  // equals blending f * L over f * B with the same a. Here f is 127 / 255, which turns 204 into
  // 102 and 255 into 127.
  ASSERT_EQ(list_.quadCount(), 2u);
  EXPECT_EQ(QuadColor(0)[0], 102) << "the backdrop dimmed: 204 halfway to 0";
  EXPECT_EQ(QuadColor(1)[0], 127) << "the label's colour dimmed (the dimmer is 128 of 255), its opacity kept";
  EXPECT_EQ(QuadColor(1)[3], 128);
}

// The smaller backdrop leaves a margin where a folded dimmer would have no quad to darken. The
// larger backdrop reaches past the screen, as does the label at 940, whose right end is at 990 on
// a canvas that ends at 960; both cases keep the dimmer.
INSTANTIATE_TEST_SUITE_P(UiDrawList, UiDimmingTest,
                         ::testing::Values(Dimming{"OverAFullBackdrop", {1920, 1080}, {}, true},
                                           Dimming{"OverASmallerBackdrop", {1000, 600}, {}, false},
                                           Dimming{"OverALargerBackdrop", {2400, 1400}, {}, false},
                                           Dimming{"LabelPartlyOffScreen", {1920, 1080}, {940, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawListTest, AWorldUnderAScreenFillingOpaquePanelIsNotGathered) {
  eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  auto* box = eng::GameObject::Create("Box");
  box->transform().localPosition = {0, 0, 5};
  box->AddComponent<eng::ShapeRenderer>()->shape = eng::ShapeKind::Box;
  auto* fade = MakeImage(canvas_, "Fade", {}, {1920, 1080});
  fade->color = {0, 0, 0, 1};
  eng::FrameGatherer gatherer(atlas_);
  eng::RenderFrame frame;
  gatherer.Gather(world(), 1280, 720, frame);
  EXPECT_FALSE(frame.scene.hasCamera);
  EXPECT_EQ(frame.scene.shapeCount(), 0u);
  EXPECT_TRUE(frame.mesh.indices.empty());
  fade->color.a = 0.99f;  // fading: the world shows through
  gatherer.Gather(world(), 1280, 720, frame);
  EXPECT_TRUE(frame.scene.hasCamera);
  EXPECT_EQ(frame.scene.shapeCount(), 1u);
  EXPECT_FALSE(frame.mesh.indices.empty());
}

// A popup's half-black dimmer over the world: taken out of the screen's quads and drawn into the
// world's colours and the quads beneath it, so no blending pass runs over the whole screen. What
// the popup draws over it is left as it is; a dimmer short of the whole screen is drawn as it is.
TEST_F(UiDrawListTest, AScreenDimmerOverTheWorldIsDrawnIntoWhatLiesBeneath) {
  eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  auto* box = eng::GameObject::Create("Box");
  box->transform().localPosition = {0, 0, 5};
  box->AddComponent<eng::ShapeRenderer>()->shape = eng::ShapeKind::Box;
  auto* wallet = MakeImage(canvas_, "Wallet", {600, 400}, {200, 100});
  wallet->color = {0.8f, 0.8f, 0.8f, 1};
  auto* popup = MakeCanvas("Popup", 1);
  auto* dim = MakeRect(popup, "Dim", {}, {});
  dim->FillParent();
  auto* dimImage = dim->gameObject()->AddComponent<eng::Image>();
  dimImage->color = {0, 0, 0, 0};  // clear: drawn as nothing at all
  MakeImage(popup, "Panel", {}, {400, 300})->color = {0.2f, 0.6f, 0.2f, 1};
  eng::FrameGatherer gatherer(atlas_);
  eng::RenderFrame frame;
  gatherer.Gather(world(), 1280, 720, frame);
  ASSERT_FALSE(frame.scene.dimmer);
  const std::vector<eng::SceneVertex> undimmed = frame.mesh.vertices;

  dimImage->color = {0, 0, 0, 0.5f};
  gatherer.Gather(world(), 1280, 720, frame);
  ASSERT_TRUE(frame.scene.dimmer);
  EXPECT_EQ(frame.scene.dimmer->color.a, 128 / 255.0f);
  ASSERT_EQ(frame.screenUi.quadCount(), 2u) << "the wallet and the panel; the dimmer is gone";
  EXPECT_EQ(frame.screenUi.vertices[0].color[0], 102) << "the wallet beneath, dimmed: 204 halfway to 0";
  EXPECT_EQ(frame.screenUi.vertices[4].color[1], 153) << "the panel over it, as it is";
  ASSERT_EQ(frame.mesh.vertices.size(), undimmed.size());
  for (size_t v = 0; v < undimmed.size(); ++v)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(frame.mesh.vertices[v].color[i], undimmed[v].color[i] * 127 / 255.0f, 1) << "vertex " << v;

  dim->sizeDelta = {-200, 0};  // short of the screen's sides
  gatherer.Gather(world(), 1280, 720, frame);
  EXPECT_FALSE(frame.scene.dimmer);
  EXPECT_EQ(frame.screenUi.quadCount(), 3u);
}

// What lies wholly under an opaque panel (the Manager's Notes over the aisle) is not drawn; what
// shows beside it, or through a see-through panel, is.
TEST_F(UiDrawListTest, TheWorldWhollyUnderAnOpaquePanelIsNotDrawn) {
  eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  auto box = [](const char* name, eng::Vec3 at) {
    auto* g = eng::GameObject::Create(name);
    g->transform().localPosition = at;
    g->AddComponent<eng::ShapeRenderer>();
  };
  box("Under", {0, 0, 5});
  box("Beside", {3, 0, 5});
  auto* panel = MakeImage(canvas_, "Notes", {}, {900, 600});  // 600 x 400 pixels in the middle
  struct Case {
    const char* sprite;
    float alpha;
    bool underDrawn;
  };
  const Case cases[] = {{"", 1, false}, {"RoundedPanel", 1, false}, {"", 0.9f, true}, {"Circle", 1, true}};
  for (const Case& c : cases) {
    panel->sprite = c.sprite;
    panel->color = {1, 1, 1, c.alpha};
    eng::FrameGatherer gatherer(atlas_);
    eng::RenderFrame frame;
    gatherer.Gather(world(), 1280, 720, frame);
    auto drawn = [&](eng::Vec3 at) {
      return std::any_of(frame.scene.opaque.begin(), frame.scene.opaque.end(),
                         [&](const auto& s) { return eng::NearlyEqual(s.Origin(), at); });
    };
    EXPECT_EQ(drawn({0, 0, 5}), c.underDrawn) << c.sprite << " " << c.alpha;
    EXPECT_TRUE(drawn({3, 0, 5})) << c.sprite << " " << c.alpha;
  }
}

TEST_F(UiDrawListTest, WorldCanvasesLieInTheSceneFarthestFirst) {
  auto world3d = [&](const char* name, eng::Vec3 at) {
    auto* g = eng::GameObject::Create(name);
    g->transform().localPosition = at;
    // At this scale a 200 x 100 canvas is 2 x 1 world units.
    g->transform().localScale = {0.01f, 0.01f, 0.01f};
    g->AddComponent<eng::RectTransform>()->sizeDelta = {200, 100};
    g->AddComponent<eng::Canvas>()->renderMode = eng::RenderMode::WorldSpace;
    MakeImage(g, "Body", {}, {200, 100});
    return g;
  };
  world3d("Near", {0, 2, 5});
  world3d("Far", {0, 2, 30});
  EXPECT_EQ(Screen().quadCount(), 0u);  // not on the screen's canvases
  batcher_.GatherWorld(world(), {0, 0, 0}, list_);
  ASSERT_EQ(list_.quadCount(), 2u);
  // Near was made first, yet Far leads: transparent quads blend correctly only when drawn back to
  // front.
  EXPECT_FLOAT_EQ(list_.vertices[0].position[2], 30);
  auto at = [&](size_t i) {
    const float* p = list_.vertices[i].position;
    return eng::Vec3{p[0], p[1], p[2]};
  };
  // The near canvas owns vertices 4 to 7. It is centred on (0, 2, 5), so its corners lie 1 across
  // and 0.5 up or down from there.
  EXPECT_TRUE(eng::NearlyEqual(at(4), {-1, 1.5f, 5}));  // the near canvas's bottom-left corner
  EXPECT_TRUE(eng::NearlyEqual(at(6), {1, 2.5f, 5}));   // and its top-right
}

class UiTextTest : public UiDrawListTest {
 protected:
  void SetUp() override {
    eng::FontFiles files;
    std::string error;
    // Skipping in SetUp also skips the test body, so a machine without the fonts does not report a
    // failure.
    if (!eng::FindDejaVuFonts(files, error)) GTEST_SKIP() << error;
    ASSERT_TRUE(atlas_.Build(&files, error)) << error;
    // Must follow Build, so that text is laid out with the metrics of the glyphs just baked.
    world().Service<eng::UiSystem>().SetTextMetrics(atlas_.fonts());
  }

  eng::Text* Label(const char* text, Vec2 size) {
    auto* rect = MakeRect(canvas_, "Label", {}, size);
    auto* label = rect->gameObject()->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = 40;
    return label;
  }
};

TEST_F(UiTextTest, EachVisibleCharacterIsAGlyphInsideTheLabel) {
  auto* label = Label("Pay 250 now", {600, 100});
  label->color = {0, 1, 0, 1};
  // Eleven characters less two spaces.
  ASSERT_EQ(Screen().quadCount(), 9u);  // the spaces draw nothing
  Rect box = label->rectTransform().screenRect();
  for (size_t q = 0; q < 9; ++q) {
    Rect r = QuadRect(q);
    EXPECT_GE(r.min.x, box.min.x - 1);
    EXPECT_LE(r.max.x, box.max.x + 1);
    EXPECT_GE(r.min.y, box.min.y - 1);
    EXPECT_LE(r.max.y, box.max.y + 1);
    EXPECT_EQ(QuadColor(q)[1], 255);
  }
  // Left to right along the line.
  EXPECT_LT(QuadRect(0).min.x, QuadRect(8).min.x);
}

TEST_F(UiTextTest, LinksAreHitWhereTheirGlyphsAreDrawn) {
  auto* label = Label("Read our Privacy Policy here", {1200, 100});
  // The link starts at character 9, after "Read our ", and runs for 14, counting the space between
  // its words.
  label->links.push_back({"privacy", 9, 14});
  Screen();
  ASSERT_EQ(list_.quadCount(), 24u + 14u);  // the glyphs, then an underline stroke per link character
  // Glyph quads 7 to 19 are "PrivacyPolicy" (spaces draw nothing); 0 to 6 "Readour".
  auto centre = [&](size_t q) { return QuadRect(q).center(); };
  const eng::TextLink* hit = label->LinkAt(centre(7));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->id, "privacy");
  EXPECT_TRUE(label->LinkAt(centre(19)));
  // Quad 3 is the "d" of "Read" and quad 21 the first "e" of "here", one on each side of the link.
  EXPECT_FALSE(label->LinkAt(centre(3)));
  EXPECT_FALSE(label->LinkAt(centre(21)));
}

TEST_F(UiTextTest, ALinkIsDrawnInTheLinkColourOnAnUnbrokenUnderline) {
  auto* label = Label("See Privacy Policy", {1200, 100});
  label->color = {0, 0, 0, 1};
  label->linkColor = {0, 0, 1, 1};
  label->links.push_back({"privacy", 4, 14});
  Screen();
  // Sixteen visible glyphs, of which the first three are "See", then fourteen strokes as quads 16
  // to 29. The space inside the link has a stroke but no glyph.
  ASSERT_EQ(list_.quadCount(), 16u + 14u);
  for (size_t q = 0; q < 16; ++q) EXPECT_EQ(QuadColor(q)[2], q < 3 ? 0 : 255) << "glyph " << q;
  // The strokes run under the link's glyphs, each beginning where the one before ended.
  const Rect first = QuadRect(16), last = QuadRect(29);
  EXPECT_LE(first.min.x, QuadRect(3).min.x + 1);
  EXPECT_GE(last.max.x, QuadRect(15).max.x - 1);
  // The y axis points up, so the stroke's top must lie under the bottom of the glyph "P", which
  // has no descender. One pixel of slack is allowed.
  EXPECT_LT(first.max.y, QuadRect(3).min.y + 1) << "below the letters' baseline";
  for (size_t q = 17; q < 30; ++q) {
    EXPECT_NEAR(QuadRect(q).min.x, QuadRect(q - 1).max.x, 0.01f);
    EXPECT_EQ(QuadColor(q)[2], 255);
  }
}

TEST_F(UiTextTest, BoldTextIsWiderAndUnbakedCharactersMeasureAsAQuestionMark) {
  const eng::FontSet& fonts = *atlas_.fonts();
  EXPECT_GT(fonts.Advance("Bold", U'W', 40), fonts.Advance("", U'W', 40));
  // An equal advance keeps the layout in step with a question mark standing in for a character the
  // atlas lacks.
  EXPECT_EQ(fonts.Advance("", U'\u4e2d', 40), fonts.Advance("", U'?', 40));
  EXPECT_GT(fonts.Advance("", U'\u20ac', 40), 0);  // the euro sign is baked
  EXPECT_NEAR(fonts.LineHeight("", 40), 40 * 1.16f, 2.0f);
}

}  // namespace
