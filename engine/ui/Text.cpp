// Text labels: layout in their rectangle and link hit-testing.
#include "engine/ui/Text.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

// The size is in the label's own units, before scale, so scaling a label does not change its line
// breaks.
TextLayout Text::Layout() const {
  return LayoutText(text, style(), rectTransform().placement().size, world().Service<UiSystem>().textMetrics());
}

// The result points into `links`, so changing that vector invalidates it.
const TextLink* Text::LinkAt(Vec2 screenPoint) const {
  const RectTransform& rect = rectTransform();
  const Canvas* canvas = rect.canvas();
  if (!canvas || canvas->renderMode != RenderMode::ScreenSpace || links.empty()) return nullptr;
  RectPlacement placement = rect.placement();
  // Glyph boxes start at the rectangle's bottom-left corner: in a 100 x 40 label with a centre
  // pivot, a press on the pivot becomes (50, 20).
  Vec2 local = placement.CanvasToLocal(canvas->ScreenToCanvas(screenPoint)) - placement.localRect().min;
  TextLayout layout = LayoutText(text, style(), placement.size, world().Service<UiSystem>().textMetrics());
  for (const GlyphBox& glyph : layout.glyphs) {
    if (!glyph.box.Contains(local)) continue;
    // Where links overlap, the first in the list wins.
    for (const TextLink& link : links)
      if (link.Covers(glyph.index)) return &link;
    return nullptr;
  }
  return nullptr;
}

}  // namespace eng
