// Graphics register with the rectangle of their object so hit-testing finds them without a search.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(*gameObject()); }

void Graphic::Awake() { RectTransform::Of(*gameObject()).graphic_ = this; }

}  // namespace eng
