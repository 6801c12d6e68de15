// Moving products along one counter.
#include "game/checkout/CashCounterInfo.h"

#include "engine/tween/Tweens.h"

namespace game {

void CashCounterInfo::TweenProductFromStartToEnd(eng::GameObject* product) {
  currentScanningProduct = product;
  if (!product || !productSlideStartPoint || !productSlideEndPoint) return;
  eng::tween::Move(product->transform(), productSlideStartPoint->transform().position(), kSlideDelaySeconds);
  eng::tween::Move(product->transform(), productSlideEndPoint->transform().position(), kSlideSeconds).SetDelay(kSlideDelaySeconds);
}

void CashCounterInfo::MoveScannedItemToDestination() {
  if (!currentScanningProduct || !productDestinationPoint) return;
  eng::tween::Move(currentScanningProduct->transform(), productDestinationPoint->transform().position(), kToDestinationSeconds);
}

}  // namespace game
