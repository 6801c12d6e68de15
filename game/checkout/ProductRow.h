// A row of one product's models on a shelf: on load it fills its object with `count` copies of
// the product's template, side by side along its local X axis `spacing` apart and centred on it,
// so a rack's product holder is one object in the scene file however many models it shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Template.h"

namespace game {

class ProductRow : public eng::Component {
 public:
  eng::data::Template product;
  int count = 6;
  float spacing = 0.25f;  // metres between neighbouring models' centres

 protected:
  void Awake() override;
};

}  // namespace game
