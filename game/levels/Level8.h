// Level 8, the night restock: under the night sky the player carries three supply boxes from the
// storage room, one after another, to three empty shelves and fills each by dragging six
// products from the open box onto it, as in the first level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/checkout/ProductDetail.h"
#include "game/core/Level.h"
#include "game/interaction/GenericInteract.h"

namespace game {

class TemplateCheck;

class Level8 : public Level {
 public:
  static constexpr size_t kShelves = 3;
  static constexpr size_t kShotsPerShelf = 2;  // the approach, then the close view of the refill
  static constexpr int kMarkerChild = 1;       // of each supply box
  static constexpr int kDropsToFill = 6;
  static constexpr float kShotBlendSeconds = 2;

  // In the order they are carried; each box's collider starts disabled.
  std::vector<eng::Ref<GenericInteract>> boxesOnStorage;
  // The marker at each shelf, with its area; the player stands there to refill.
  std::vector<eng::Ref<eng::GameObject>> productShelfPoint;
  std::vector<ProductId> productsToFill;  // the product in each box
  bool boxPicked = false;

  // The three boxes with their markers and colliders, the three shelf markers, the products
  // and the six shots; the player's box groups of those products and the gameplay scene's three
  // level-8 shelves, each able to take kDropsToFill products.
  std::vector<std::string> TemplateProblems() const override;

 protected:
  void OnAwake() override;
  void OnEnabl() override;
  void OnStart() override;
  eng::Routine StartLevel() override;

 private:
  // Box j is shown and picked up; the marker of shelf j comes up.
  eng::Routine FetchBox(size_t j);
  // At shelf j: the close-up, six products dragged onto it, and control back to the player.
  eng::Routine RefillShelf(size_t j);
  void ProblemsOfShelves(TemplateCheck& check) const;
};

}  // namespace game
