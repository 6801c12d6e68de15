// Level 2, the first shop day with a customer: the player opens the store by turning the
// open/closed tag, greets the customer who walks in, waits at the cash counter while the
// customer shops, and serves the customer's basket at the first checkout.
//
// With `skip` the level leaves out its own instructions, the store opening, the walk-in shots
// and the conversation, and goes straight to the counter and the checkout.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/paths/WaypointPath.h"
#include "game/characters/AiCharHandler.h"
#include "game/checkout/ProductDetail.h"
#include "game/core/Level.h"

namespace game {

class Level2 : public Level {
 public:
  static constexpr const char* kCounterLine = "Hi i need to check out please make bill for me!";

  eng::Ref<eng::GameObject> storeOpeningIndicator;
  eng::Ref<eng::GameObject> playerDialoguePos;  // its transform
  eng::Ref<AiCharHandler> customer1;
  // 0: from the street to the greeting place; 1: from the aisles to the cash counter.
  std::vector<eng::Ref<eng::WaypointPath>> customer1Paths;
  bool customerReachPathEnd = false;
  eng::Ref<eng::GameObject> counterIndicator;
  std::vector<ProductId> customerproductIds;
  bool skip = false;

  // The customer's return to the counter with a full basket, followed by the camera.
  eng::Routine CustomerWalksinWithTrolly();

 protected:
  void OnAwake() override;
  void OnEnabl() override;
  void OnStart() override;
  eng::Routine StartLevel() override;

 private:
  // The store opening, the customer's walk-in and the greeting (the normal level).
  eng::Routine OpenStoreAndGreet();
  // The customer walks straight in to shop (with `skip`).
  eng::Routine SendCustomerStraightIn();
  // The twin stands in for the player at the greeting place and the customer is set to walk
  // `path` once activated.
  void PlaceForGreeting(eng::WaypointPath* path);
};

}  // namespace game
