// One flight of the paid amount.
#include "game/ui/CashFly.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace game {

// The rest position is read here, before a flight has moved the bar, so every flight starts from
// the same y.
void CashFly::Awake() {
  if (bar) initialLocalPositon = bar->transform().localPosition;
  SetCashFlyView(false);
}

void CashFly::SetCashFlyView(bool v) {
  if (myRender) myRender->SetEnabled(v);
}

void CashFly::ShowFlyingCash(int amount) {
  if (!showOnlyFly && amountText) amountText->text = " +" + std::to_string(amount);
  if (bar) {
    eng::tween::Fade(*bar, 0.0f, flyTime).From(1.0f);
    // The callback holds the canvas rather than this component and checks it, as the fade's end
    // may come after the canvas has gone.
    eng::Ref<eng::Canvas> canvas = myRender;
    eng::tween::LocalMoveY(bar->transform(), kFlightTopY, flyTime)
        .From(initialLocalPositon.y)
        .OnComplete([canvas] {
          if (canvas) canvas->SetEnabled(false);
        });
  }
  // The canvas is shown even without a bar, but then nothing here hides it again.
  SetCashFlyView(true);
}

}  // namespace game
