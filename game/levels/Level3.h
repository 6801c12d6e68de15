// Level 3, the lost customer: a customer walks in at night, looks around and asks for help; the
// player uses the interaction button on him, greets him, and leads him (he follows the player)
// to the basket area and then to three product sections, where his basket fills one product at
// a time. He then walks to the cash counter by himself and the level ends with his checkout.
//
// The script starts alongside the opening fade rather than after it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/paths/WaypointPath.h"
#include "game/characters/AiCharHandler.h"
#include "game/checkout/ProductDetail.h"
#include "game/core/Level.h"
#include "game/ui/CashFly.h"

namespace game {

class Level3 : public Level {
 public:
  static constexpr const char* kHelpLine = "This store is to big where can I find my grocery";
  static constexpr const char* kNextSection = "Take customer to next product section";
  // destinationIndicators: the basket area, then one product section per product.
  static constexpr size_t kBasketArea = 0;
  static constexpr size_t kBasketProducts = 3;
  static constexpr size_t kMarkers = 1 + kBasketProducts;
  // levelsCinCams: him entering, following him inside, him reaching his place, the greeting.
  static constexpr size_t kShotEntering = 0;
  static constexpr size_t kShotFollowingInside = 1;
  static constexpr size_t kShotReachingHisPlace = 2;
  static constexpr size_t kShotGreeting = 3;
  static constexpr size_t kShots = 4;
  static constexpr float kAfterCollectSeconds = 0.5f;

  eng::Ref<AiCharHandler> customer;  // inactive until he walks in
  // 0: from the street into the store, to where he looks around.
  std::vector<eng::Ref<eng::WaypointPath>> customerPaths;
  bool customerReachPathEnd = false;
  eng::Ref<eng::GameObject> playerDialoguePos;  // its transform
  eng::Ref<CashFly> collectedFlyBar;             // played as a marker each time he takes something
  std::vector<eng::Ref<eng::GameObject>> destinationIndicators;
  eng::Ref<eng::GameObject> counterPosition;  // where he stands at the cash counter
  std::vector<ProductId> customerproductIds;  // in basket order

  // The customer's arrival, seen through the level's shots, up to his asking for help.
  eng::Routine CustomerComeIn();
  // The customer with his follower, agent, interaction area and a basket holding one product
  // per id (three), the four markers, the four shots and the places the script uses.
  std::vector<std::string> TemplateProblems() const override;

 protected:
  void OnAwake() override;
  void OnEnabl() override;
  void OnStart() override;
  eng::Routine StartLevel() override;

 private:
  // From the player's use of the customer to the end of the greeting.
  eng::Routine GreetTheCustomer();
  // Shows marker `index`, waits for the player there, and lets the customer take what is there:
  // a basket at the basket area, else the next product.
  eng::Routine CollectAt(size_t index);
  // The checkout, armed once the customer stands at the counter.
  eng::Routine CheckOutAtTheCounter();
  // The basket's product `index` (its contents holder's child).
  eng::GameObject* BasketProduct(size_t index) const;
  eng::GameObject* Basket() const;
};

}  // namespace game
