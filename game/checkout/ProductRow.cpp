#include "game/checkout/ProductRow.h"

#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"

namespace game {

void ProductRow::Awake() {
  const float first = -0.5f * spacing * static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) {
    eng::GameObject* model = eng::data::Instantiate(product, gameObject(), false);
    if (!model) return;  // an empty template: logged once, nothing to show
    model->transform().localPosition = {first + spacing * static_cast<float>(i), 0, 0};
  }
}

}  // namespace game
