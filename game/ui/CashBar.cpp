// The balance display, subscribed to the wallet exactly while active.
#include "game/ui/CashBar.h"

#include <string>

#include "game/core/CashSystem.h"

namespace game {

// Shows the wallet balance as text, following the wallet's change event between OnEnable and
// OnDisable.
void CashBar::Awake() {
  if (plusBtn) plusBtn->onClick.AddListener([this] { PlusBtnPressed(); });
}

void CashBar::OnEnable() {
  walletListener_ = CashSystem::UpdateAmount.AddListener([this](int amount) { UpdateMyAmount(amount); });
}

// The listener only hears of later updates, so the current balance is read once here.
void CashBar::Start() { UpdateMyAmount(CashSystem::cashAmount()); }

void CashBar::OnDisable() {
  CashSystem::UpdateAmount.RemoveListener(walletListener_);
  // Clearing the handle leaves no stale subscription behind before the next OnEnable.
  walletListener_ = {};
}

void CashBar::UpdateMyAmount(int amount) {
  if (amountTxt) amountTxt->text = std::to_string(amount);
}

void CashBar::PlusBtnPressed() {}

}  // namespace game
