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

// A charge shows its own minus sign; a marker played with 0 keeps its authored text.
std::string CashFly::AmountLabel(int amount) {
  return amount < 0 ? " " + std::to_string(amount) : " +" + std::to_string(amount);
}

void CashFly::ShowFlyingCash(int amount) {
  if (!showOnlyFly && amount != 0 && amountText) amountText->text = AmountLabel(amount);
  if (bar) {
    eng::tween::Fade(*bar, 0.0f, flyTime).From(1.0f);
    eng::Ref<eng::Canvas> canvas = myRender;
    eng::tween::LocalMoveY(bar->transform(), kFlightTopY, flyTime)
        .From(initialLocalPositon.y)
        .OnComplete([canvas] {
          if (canvas) canvas->SetEnabled(false);
        });
  }
  SetCashFlyView(true);
}

}  // namespace game
