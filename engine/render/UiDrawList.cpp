// Gathering the UI's quads: canvases, images (plain, sprite, sliced, filled) and text glyphs.
#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace eng {

namespace {

// Turns the visible graphics of the world's canvases into coloured quads for one texture.
// AddCanvas walks a canvas in draw order, AddNode works out tint and opacity, and AddImage or
// AddText produces rectangles that end in AddQuad, which appends four vertices and one kind. The
// position in the list is the painting order, so later quads cover earlier ones. GatherScreen then
// thins the list with DropHiddenQuads and FoldDimmers, which rely on upright rectangles;
// GatherWorld leaves its list whole.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A link's underline, in font sizes below the baseline.
constexpr float kUnderlineDrop = 0.12f;
constexpr float kUnderlineThickness = 0.07f;

// The part of `atlas` that shows the part `part` of `full`.
Rect CropAtlas(Rect full, Rect part, Rect atlas) {
  // A rectangle without width would divide by zero, so it maps to 0. For a `full` from 0 to 200
  // and a `part` ending at 50 the fraction is 0.25, which in an atlas span from 100 to 228 is 132.
  auto fx = [&](float x) { return full.width() != 0 ? (x - full.min.x) / full.width() : 0; };
  auto fy = [&](float y) { return full.height() != 0 ? (y - full.min.y) / full.height() : 0; };
  // Atlas rows run down while canvas y runs up.
  return {{Lerp(atlas.min.x, atlas.max.x, fx(part.min.x)), Lerp(atlas.max.y, atlas.min.y, fy(part.max.y))},
          {Lerp(atlas.min.x, atlas.max.x, fx(part.max.x)), Lerp(atlas.max.y, atlas.min.y, fy(part.min.y))}};
}

}  // namespace

void UiBatcher::GatherScreen(World& world, UiDrawList& out) {
  out.Clear();
  // Scaling by the canvas's factor turns canvas units into screen pixels, and the zero flattens z.
  for (const Canvas* canvas : world.Service<UiSystem>().CanvasesInDrawOrder())
    if (canvas->renderMode == RenderMode::ScreenSpace)
      AddCanvas(*canvas, Mat4::Scale(Vec3{1, 1, 0} * canvas->scaleFactor()), out);
  // Hidden quads go first: one that straddles a dimmer's edge would otherwise stop that dimmer
  // from being folded, though nobody sees it.
  DropHiddenQuads(out);
  FoldDimmers(out);
}

namespace {

// Screen quads are upright rectangles: corner 0 is the bottom-left, corner 2 the top-right.
Rect QuadRect(const UiDrawList& list, size_t q) {
  const float* low = list.vertices[q * 4].position;
  const float* high = list.vertices[q * 4 + 2].position;
  return Rect{{low[0], low[1]}, {high[0], high[1]}}.Normalized();
}

bool Inside(const Rect& r, const Rect& cover) {
  return r.min.x >= cover.min.x && r.min.y >= cover.min.y && r.max.x <= cover.max.x && r.max.y <= cover.max.y;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Keeps the quads for which `keep` holds, in order.
void KeepQuads(UiDrawList& list, const std::vector<bool>& keep) {
  size_t kept = 0;
  // `kept` never runs ahead of `q`, so a copy overwrites only quads that were already dealt with.
  for (size_t q = 0; q < list.quadCount(); ++q) {
    if (!keep[q]) continue;
    if (kept != q) {
      std::copy_n(&list.vertices[q * 4], 4, &list.vertices[kept * 4]);
      list.kinds[kept] = list.kinds[q];
    }
    ++kept;
  }
  list.vertices.resize(kept * 4);
  list.kinds.resize(kept);
}

ScreenDimmer DimmerOf(const UiDrawList& list, size_t q) {
  const uint8_t* c = list.vertices[q * 4].color;
  return {Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f}};
}

void DimQuad(UiDrawList& list, size_t q, const ScreenDimmer& dim) {
  for (size_t corner = 0; corner < 4; ++corner) dim.Over(list.vertices[q * 4 + corner].color);
}

}  // namespace

std::optional<ScreenDimmer> TakeScreenDimmer(UiDrawList& list, Rect screen) {
  for (size_t d = 0; d < list.quadCount(); ++d) {
    if (list.kinds[d] != UiQuadKind::Plain || !Inside(screen, QuadRect(list, d))) continue;
    const ScreenDimmer dim = DimmerOf(list, d);
    for (size_t q = 0; q < d; ++q) DimQuad(list, q, dim);
    std::vector<bool> keep(list.quadCount(), true);
    keep[d] = false;
    KeepQuads(list, keep);
    return dim;
  }
  return std::nullopt;
}

void DimAll(UiDrawList& list, const ScreenDimmer& dim) {
  for (size_t q = 0; q < list.quadCount(); ++q) DimQuad(list, q, dim);
}

// Looks at the first quad alone, since anything drawn before the backdrop would be lost by
// clearing. One corner's colour is enough because AddQuad gives all four the same.
std::optional<Color> BackdropColor(const UiDrawList& list, Rect screen) {
  if (list.kinds.empty() || list.kinds[0] != UiQuadKind::PlainOpaque || !Inside(screen, QuadRect(list, 0)))
    return std::nullopt;
  const uint8_t* c = list.vertices[0].color;
  return Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
}

void DropHiddenQuads(UiDrawList& list) {
  constexpr size_t kMaxCovers = 32;  // the largest panels; enough for any screen of this game
  std::vector<Rect> covers;
  std::vector<bool> keep(list.quadCount(), true);
  // Runs from the top quad down, so `covers` holds only quads painted after the one tested.
  // Testing before the decrement lets the unsigned index reach 0 and makes an empty list end at
  // once.
  for (size_t q = list.quadCount(); q-- > 0;) {
    const Rect r = QuadRect(list, q);
    keep[q] = std::none_of(covers.begin(), covers.end(), [&](const Rect& c) { return Inside(r, c); });
    // A hidden panel need not become a cover, since whatever hides it also hides all that it
    // would. When the list of covers is full, further quads are merely kept, which costs time but
    // does not change the picture.
    if (keep[q] && list.kinds[q] == UiQuadKind::PlainOpaque && covers.size() < kMaxCovers) covers.push_back(r);
  }
  KeepQuads(list, keep);
}

// Blending a quad and then a dimmer of colour d and opacity a over it gives, on every channel,
// what blending the quad in the colour c (1 - a) + d a over a backdrop dimmed alike gives. So a
// dimmer can go where an opaque quad beneath has its very rectangle (nothing undimmed shows
// through) and every quad between that it touches lies wholly inside it.
void FoldDimmers(UiDrawList& list) {
  std::vector<bool> keep(list.quadCount(), true);
  for (size_t d = 0; d < list.quadCount(); ++d) {
    if (list.kinds[d] != UiQuadKind::Plain) continue;
    const Rect dimmer = QuadRect(list, d);
    size_t backdrop = d;
    bool foldable = false;
    while (backdrop-- > 0) {
      if (!keep[backdrop]) continue;
      const Rect r = QuadRect(list, backdrop);
      if (Overlap(r, dimmer) && !Inside(r, dimmer)) break;
      if (list.kinds[backdrop] == UiQuadKind::PlainOpaque && Inside(dimmer, r)) {
        foldable = true;
        break;
      }
    }
    if (!foldable) continue;
    const ScreenDimmer dim = DimmerOf(list, d);
    for (size_t q = backdrop; q < d; ++q)
      if (keep[q] && Overlap(QuadRect(list, q), dimmer)) DimQuad(list, q, dim);
    keep[d] = false;
  }
  KeepQuads(list, keep);
}

void UiBatcher::GatherWorld(World& world, Vec3 cameraPosition, UiDrawList& out) {
  out.Clear();
  worldCanvases_.clear();
  for (const Canvas* canvas : world.Service<UiSystem>().CanvasesInDrawOrder())
    if (canvas->renderMode == RenderMode::WorldSpace)
      worldCanvases_.emplace_back((canvas->transform().position() - cameraPosition).SqrLength(), canvas);
  // See-through quads blend properly only over what lies behind them, so the farthest canvas comes
  // first. Squared distances sort the same way without a root, and the stable sort keeps the
  // canvas order at equal distances.
  std::stable_sort(worldCanvases_.begin(), worldCanvases_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, canvas] : worldCanvases_) {
    Vec2 pivot = canvas->rootPlacement().pivotPoint;
    // The pivot is moved to the origin before the transform applies: with a pivot point of (100,
    // 50), that point of the canvas lands exactly at the object's position.
    AddCanvas(*canvas, LocalToWorld(canvas->transform()) * Mat4::Translate({-pivot.x, -pivot.y, 0}), out);
  }
}

void UiBatcher::AddCanvas(const Canvas& canvas, const Mat4& canvasToTarget, UiDrawList& out) {
  // Tints refer to graphics by bare address, so none may outlive the walk of its canvas.
  tints_.clear();
  VisitInDrawOrder(canvas, [&](const UiNode& node) { AddNode(node, canvasToTarget, out); });
}

void UiBatcher::AddNode(const UiNode& node, const Mat4& canvasToTarget, UiDrawList& out) {
  Graphic* own = node.rect ? node.rect->graphic() : nullptr;
  // Runs before the early returns below, so a control whose own graphic is absent or disabled can
  // still tint its target. The walk must reach the control no later than the target, because a
  // tint affects only graphics added from here on.
  if (auto* control = node.object->GetComponent<Selectable>(); control && control->enabled()) {
    const Graphic* target = control->targetGraphic ? control->targetGraphic.get() : own;
    if (target) tints_.push_back({target, control->tint()});
  }
  if (!own || !own->enabled() || node.group.alpha <= 0) return;
  // What the controls' tints and the opacity groups make of the graphic's own colours.
  Color modulation{1, 1, 1, node.group.alpha};
  // Several controls may target one graphic, and their tints multiply: 0.5 and 0.8 give 0.4.
  for (const Tint& t : tints_)
    if (t.graphic == own) modulation = Times(modulation, t.color);
  if (Times(own->color, modulation).a <= 0) return;
  // An image gets its finished colour, while a text gets the bare modulation because it has two
  // colours to apply it to, plain and link.
  if (const auto* image = dynamic_cast<const Image*>(own))
    AddImage(*image, node, Times(image->color, modulation), canvasToTarget, out);
  else if (const auto* text = dynamic_cast<const Text*>(own))
    AddText(*text, node, modulation, canvasToTarget, out);
}

void UiBatcher::AddImage(const Image& image, const UiNode& node, Color color, const Mat4& canvasToTarget,
                         UiDrawList& out) {
  const Rect full = node.placement.canvasRect();
  const Rect shown = image.VisiblePart(full);
  if (shown.width() <= 0 || shown.height() <= 0) return;
  const UiAtlas::Sprite* sprite = image.sprite.empty() ? nullptr : atlas_.FindSprite(image.sprite);
  if (!sprite) {
    if (!image.sprite.empty() && unknownSprites_.insert(image.sprite).second)
      Log::Info("No picture named '" + image.sprite + "' (on '" + image.gameObject()->name() +
                "'); drawing a plain rectangle");
    Vec2 white = atlas_.whitePixel();
    AddQuad(shown, {white, white}, color, canvasToTarget, out);
  } else if (sprite->border > 0 && image.type == ImageType::Simple) {
    Vec2 scale{std::fabs(node.placement.scale.x), std::fabs(node.placement.scale.y)};
    AddSliced(full, sprite->pixels, sprite->border, sprite->solidMiddle, scale, color, canvasToTarget, out);
  } else {
    AddQuad(shown, CropAtlas(full, shown, sprite->pixels), color, canvasToTarget, out);
  }
}

// Nine quads: corners at their own size (shrunk where the rectangle is too small), edges
// stretched along one axis, the middle along both.
void UiBatcher::AddSliced(Rect rect, Rect atlas, float border, bool solidMiddle, Vec2 scale, Color color,
                          const Mat4& canvasToTarget, UiDrawList& out) const {
  float bx = std::min(border * scale.x, rect.width() * 0.5f);
  float by = std::min(border * scale.y, rect.height() * 0.5f);
  const float xs[4] = {rect.min.x, rect.min.x + bx, rect.max.x - bx, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + by, rect.max.y - by, rect.max.y};
  const float us[4] = {atlas.min.x, atlas.min.x + border, atlas.max.x - border, atlas.max.x};
  const float vs[4] = {atlas.max.y, atlas.max.y - border, atlas.min.y + border,
                       atlas.min.y};  // rows run down
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      AddQuad({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {{us[i], vs[j + 1]}, {us[i + 1], vs[j]}}, color,
              canvasToTarget, out, i == 1 && j == 1 && solidMiddle);
    }
}

// Glyphs in a link take the link colour; after the glyphs come the link's underline strokes, one
// per character box, so that the line follows the link across line breaks.
void UiBatcher::AddText(const Text& text, const UiNode& node, Color modulation, const Mat4& canvasToTarget,
                        UiDrawList& out) {
  const FontSet* fonts = atlas_.fonts().get();
  if (!fonts || text.text.empty()) return;
  const RectPlacement& placement = node.placement;
  const TextStyle style = text.style();
  // Lines are broken within the unscaled size of the rectangle; scale comes in later through
  // LocalToCanvas, so it does not move the line breaks.
  const TextLayout layout = LayoutText(text.text, style, placement.size, *fonts);
  const FontFace& face = fonts->FaceFor(style.font);
  const float size = style.fontSize;
  const Vec2 origin = placement.localRect().min;
  const Color plain = Times(text.color, modulation);
  const Color link = Times(text.linkColor, modulation);
  auto inLink = [&](const GlyphBox& box) {
    return std::any_of(text.links.begin(), text.links.end(), [&](const TextLink& l) { return l.Covers(box.index); });
  };
  // The box's top is one ascent above the baseline: a top at 100 with an ascent of 0.9 and a size
  // of 20 puts the baseline at 82.
  auto baseline = [&](const GlyphBox& box) { return box.box.max.y - face.ascent * size; };
  for (const GlyphBox& box : layout.glyphs) {
    const BakedGlyph& g = face.Glyph(box.character);
    if (g.x1 <= g.x0) continue;  // a space
    Vec2 pen{box.box.min.x, baseline(box)};
    Vec2 low = placement.LocalToCanvas(origin + pen + Vec2{g.x0, g.y0} * size);
    Vec2 high = placement.LocalToCanvas(origin + pen + Vec2{g.x1, g.y1} * size);
    AddQuad(Rect{low, high}.Normalized(), {{g.u0, g.v0}, {g.u1, g.v1}}, inLink(box) ? link : plain, canvasToTarget,
            out);
  }
  if (text.links.empty()) return;
  const Vec2 white = atlas_.whitePixel();
  for (const GlyphBox& box : layout.glyphs) {
    // Spaces are not skipped in this pass, so the line runs unbroken between the words of a link.
    if (!inLink(box)) continue;
    // At a font size of 50 the stroke reaches from 6 to 9.5 units below the baseline.
    const float top = baseline(box) - kUnderlineDrop * size;
    Vec2 low = placement.LocalToCanvas(origin + Vec2{box.box.min.x, top - kUnderlineThickness * size});
    Vec2 high = placement.LocalToCanvas(origin + Vec2{box.box.max.x, top});
    AddQuad(Rect{low, high}.Normalized(), {white, white}, link, canvasToTarget, out);
  }
}

void UiBatcher::AddQuad(Rect rect, Rect atlas, Color color, const Mat4& canvasToTarget,
                        UiDrawList& out, bool solid) const {
  const uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  const float w = UiAtlas::kWidth, h = static_cast<float>(atlas_.height());
  auto vertex = [&](float x, float y, float u, float v) {
    Vec3 p = canvasToTarget.MultiplyPoint3x4({x, y, 0});
    out.vertices.push_back({{p.x, p.y, p.z}, {u / w, v / h}, {rgba[0], rgba[1], rgba[2], rgba[3]}});
  };
  vertex(rect.min.x, rect.min.y, atlas.min.x, atlas.max.y);
  vertex(rect.max.x, rect.min.y, atlas.max.x, atlas.max.y);
  vertex(rect.max.x, rect.max.y, atlas.max.x, atlas.min.y);
  vertex(rect.min.x, rect.max.y, atlas.min.x, atlas.min.y);
  const Vec2 white = atlas_.whitePixel();
  const bool plain = atlas == Rect{white, white};
  out.kinds.push_back(!plain ? UiQuadKind::Textured : rgba[3] == 255 ? UiQuadKind::PlainOpaque : UiQuadKind::Plain);
  // Only an upright quad covers its rectangle; a turned one is left to the depth test.
  const UiVertex* v = &out.vertices[out.vertices.size() - 4];
  const bool upright = v[0].position[1] == v[1].position[1] && v[1].position[0] == v[2].position[0];
  if ((plain || solid) && rgba[3] == 255 && upright)
    out.opaqueCovers.push_back(Rect{{v[0].position[0], v[0].position[1]}, {v[2].position[0], v[2].position[1]}}.Normalized());
}

}  // namespace eng
