// Fitting a rectangle's height to its label.
#include "engine/ui/FitToText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float FitToText::WantedHeight() const {
  const RectTransform& self = RectTransform::Of(*gameObject());
  const Text* label = text.get();
  if (!label) return self.sizeDelta.y;
  const float margins = self.placement().size.y - label->rectTransform().placement().size.y;
  return std::max(minHeight, LinesHeight(*label) + margins);
}

float FitToText::LinesHeight(const Text& label) const {
  const float width = label.rectTransform().placement().size.x;
  if (label.text != laidOutText_ || width != laidOutWidth_ || label.fontSize != laidOutSize_ ||
      label.wrap != laidOutWrap_ || label.font != laidOutFont_) {
    const TextLayout layout = label.Layout();
    linesHeight_ = static_cast<float>(layout.lineCount) * layout.lineHeight;
    laidOutText_ = label.text;
    laidOutWidth_ = width;
    laidOutSize_ = label.fontSize;
    laidOutWrap_ = label.wrap;
    laidOutFont_ = label.font;
  }
  return linesHeight_;
}

void FitToText::LateUpdate() {
  RectTransform& self = RectTransform::Of(*gameObject());
  self.sizeDelta.y = WantedHeight();
}

}  // namespace eng
