// Images: the visible part of a filled image.
#include "engine/ui/Image.h"

#include <algorithm>

namespace eng {

// Cuts a filled image's rectangle down along one axis while the edge it grows from stays fixed: x
// from 0 to 200 with fillAmount 0.25 and fillOrigin 1 leaves 150 to 200.
Rect Image::VisiblePart(Rect full) const {
  if (type != ImageType::Filled) return full;
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  Rect part = full;
  bool horizontal = fillMethod == FillMethod::Horizontal;
  float length = (horizontal ? full.width() : full.height()) * amount;
  float& low = horizontal ? part.min.x : part.min.y;
  float& high = horizontal ? part.max.x : part.max.y;
  if (fillOrigin == 0)
    high = low + length;
  else
    low = high - length;
  return part;
}

}  // namespace eng
