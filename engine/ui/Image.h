// A UI image: a picture by name (drawn by the renderer; empty is a plain rectangle) tinted by
// its colour. A filled image shows only `fillAmount` (0 to 1) of itself, growing from one edge.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace eng {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0: grows from the left (horizontal) or bottom (vertical); 1: from the right or top.
  int fillOrigin = 0;
  float fillAmount = 1;

  // The part of `full` (the image's rectangle) that is shown.
  Rect VisiblePart(Rect full) const;
};

}  // namespace eng
