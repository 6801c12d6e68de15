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
  const TextLayout layout = label->Layout();
  const float margins = self.placement().size.y - label->rectTransform().placement().size.y;
  return std::max(minHeight, static_cast<float>(layout.lineCount) * layout.lineHeight + margins);
}

void FitToText::LateUpdate() {
  RectTransform& self = RectTransform::Of(*gameObject());
  self.sizeDelta.y = WantedHeight();
}

}  // namespace eng
