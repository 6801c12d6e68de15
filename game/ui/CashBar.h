// The wallet display: the balance as a plain decimal number beside a "+" button without an
// action. It follows every change of the balance while it is active.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class CashBar : public eng::Component {
 public:
  eng::Ref<eng::Text> amountTxt;
  eng::Ref<eng::Button> plusBtn;

  // The wallet's change listener: shows `amount` at once.
  void UpdateMyAmount(int amount);
  // Does nothing.
  void PlusBtnPressed();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  eng::ListenerId walletListener_;
};

}  // namespace game
