// The UI as textured, coloured quads over the UI atlas, gathered from the world's canvases without
// touching OpenGL:
//   GatherScreen  screen-space canvases in draw order, bottom first, in screen pixels (origin
//                 bottom-left, y up);
//   GatherWorld   world-space canvases (speech bubbles, billboards, the billing screen), the
//                 farthest from the camera first, in world coordinates.
// An Image is a plain rectangle, its sprite (sliced when the sprite keeps borders) or, filled, the
// visible part of it; a Text is its glyphs, laid out with the atlas's fonts. A quad's colour is its
// graphic's colour, times the tint of a control that targets the graphic (a control without a
// target tints the graphic on its own object), times the alpha of the enclosing opacity groups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/ScreenDimmer.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;
class Image;
class Text;
class UiAtlas;
class World;
struct UiNode;

struct UiVertex {
  float position[3];
  float uv[2];  // 0..1 over the atlas, v down
  uint8_t color[4];
};

// How a quad is drawn. Plain-colour quads need no texture, and opaque ones no blending: on a
// software renderer both are most of the cost of a full-screen panel.
enum class UiQuadKind : uint8_t { Textured, Plain, PlainOpaque };

struct UiDrawList {
  // Four per quad: bottom-left, bottom-right, top-right, top-left.
  std::vector<UiVertex> vertices;
  std::vector<UiQuadKind> kinds;  // one per quad
  // The rectangles drawn wholly opaque (plain opaque quads, a panel's solid middle), in the
  // target's space: on the screen, nothing of the world beneath them shows.
  std::vector<Rect> opaqueCovers;

  size_t quadCount() const { return vertices.size() / 4; }
  void Clear() {
    vertices.clear();
    kinds.clear();
    opaqueCovers.clear();
  }
};

// Screen-space savings that leave the picture as it was:
// - a quad wholly under a later opaque plain quad is left out (what a popup panel hides);
// - a see-through plain quad (a popup's dimming) over an opaque backdrop is folded into the
//   colours of the quads it covers, so that it costs no blending pass of its own.
void DropHiddenQuads(UiDrawList& list);
void FoldDimmers(UiDrawList& list);

// The colour of a first quad that is opaque, plain and covers the whole `screen`: clearing to it
// draws the same for a fraction of the cost.
std::optional<Color> BackdropColor(const UiDrawList& list, Rect screen);

// The first see-through plain quad over the whole `screen` (a popup's dimming of the world), taken
// out of the list: the quads beneath it are dimmed in its place, and the world is drawn dimmed
// alike (the scene's colours, the sky, the world's UI), so the frame shows the same without a
// blending pass over every pixel.
std::optional<ScreenDimmer> TakeScreenDimmer(UiDrawList& list, Rect screen);
// Every quad of the list as seen through the dimmer.
void DimAll(UiDrawList& list, const ScreenDimmer& dim);

class UiBatcher {
 public:
  explicit UiBatcher(const UiAtlas& atlas) : atlas_(atlas) {}

  void GatherScreen(World& world, UiDrawList& out);
  void GatherWorld(World& world, Vec3 cameraPosition, UiDrawList& out);

 private:
  struct Tint {
    const void* graphic;
    Color color;
  };

  void AddCanvas(const Canvas& canvas, const Mat4& canvasToTarget, UiDrawList& out);
  void AddNode(const UiNode& node, const Mat4& canvasToTarget, UiDrawList& out);
  void AddImage(const Image& image, const UiNode& node, Color color, const Mat4& canvasToTarget,
                UiDrawList& out);
  // `modulation`: the tints and opacity that apply to the text's colours.
  void AddText(const Text& text, const UiNode& node, Color modulation, const Mat4& canvasToTarget,
               UiDrawList& out);
  // `atlasPixels` y down: its min is the top-left corner.
  // `solid`: the atlas pixels are wholly opaque, so an opaque colour makes the quad a cover.
  void AddQuad(Rect canvasRect, Rect atlasPixels, Color color, const Mat4& canvasToTarget,
               UiDrawList& out, bool solid = false) const;
  // `solidMiddle`: the picture inside the border is wholly opaque.
  void AddSliced(Rect canvasRect, Rect atlasPixels, float border, bool solidMiddle, Vec2 scale, Color color,
                 const Mat4& canvasToTarget, UiDrawList& out) const;

  const UiAtlas& atlas_;
  std::vector<Tint> tints_;  // of the canvas being gathered
  std::unordered_set<std::string> unknownSprites_;
  std::vector<std::pair<float, const Canvas*>> worldCanvases_;
};

}  // namespace eng
