// A row of one product's models on a shelf: on load it fills its object with `count` copies of
// the product's template, side by side along its local X axis `spacing` apart and centred on it,
// so a rack's product holder is one object in the scene file however many models it shows.
//
// Seen from farther than `lodDistance` (metres from the row's middle) the row is drawn as one
// block in the colour of the template's first shape, its body, banded by its second shape, the
// label; the models stay drawn a little beyond that, by half the row's length, so that no model
// goes before the blocks come.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Template.h"

namespace game {

class ProductRow : public eng::Component {
 public:
  eng::data::Template product;
  int count = 6;
  float spacing = 0.25f;     // metres between neighbouring models' centres
  float lodDistance = 10;    // 0: always the models

 protected:
  void Awake() override;

 private:
  void AddStandIn(eng::GameObject& first, eng::GameObject& last);
};

}  // namespace game
