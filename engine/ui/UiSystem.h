// The world's UI: its enabled canvases in draw order and the text metrics that text layout and
// link hit-testing use (an approximate model until the renderer installs its fonts' metrics).
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace eng {

class Canvas;
class World;

class UiSystem {
 public:
  explicit UiSystem(World& world);

  // Enabled, active root canvases, bottom first: by sorting order, then hierarchy order.
  const std::vector<Canvas*>& CanvasesInDrawOrder();

  const TextMetrics& textMetrics() const { return *metrics_; }
  void SetTextMetrics(std::shared_ptr<const TextMetrics> metrics);

 private:
  friend class Canvas;
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);

  World& world_;
  std::vector<Canvas*> enabled_;
  std::vector<Canvas*> ordered_;
  std::shared_ptr<const TextMetrics> metrics_;
};

}  // namespace eng
