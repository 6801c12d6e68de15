// One physical cash counter: where the player takes the seat, where products slide and are
// scanned, its scanner, its billing screen and its cash box. The checkout sequence that uses it
// lives in CashCounterManager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/checkout/BillingScreenUi.h"
#include "game/interaction/GenericInteract.h"

namespace game {

class BarCodeScaner;

class CashCounterInfo : public eng::Component {
 public:
  using BillingScreenUi = game::BillingScreenUi;

  static constexpr float kSlideDelaySeconds = 0.4f;
  static constexpr float kSlideSeconds = 1;
  static constexpr float kToDestinationSeconds = 1;

  eng::Ref<GenericInteract> interectionPoint;
  eng::Ref<eng::GameObject> counterAreaEnterTrigger;  // inactive until the counter is enabled
  eng::Ref<eng::GameObject> naviagtionPoint;
  eng::Ref<eng::GameObject> playerSitPosition;
  BillingScreenUi counterBillingScreen;
  eng::Ref<eng::GameObject> productSlideStartPoint;
  eng::Ref<eng::GameObject> productSlideEndPoint;
  eng::Ref<eng::GameObject> productDestinationPoint;
  eng::Ref<BarCodeScaner> barCodeScanner;
  eng::Ref<eng::GameObject> cashBoxPosition;
  eng::Ref<eng::GameObject> currentScanningProduct;  // set at run time

  // Lifts the product from where it is (the customer's basket) to the slide's start during the
  // short delay, then slides it under the scanner.
  void TweenProductFromStartToEnd(eng::GameObject* product);
  // Moves the scanned product to the bagging side.
  void MoveScannedItemToDestination();
};

}  // namespace game
