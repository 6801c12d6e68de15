// Wallet changes, in the order the rest of the game relies on: store, listeners, analytics.
#include "game/core/CashSystem.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/core/SharedPref.h"
#include "game/services/GAScript.h"

namespace game {

namespace {

int Saturate(int64_t balance) {
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  if (balance >= kMin && balance <= kMax) return static_cast<int>(balance);
  int64_t kept = balance > kMax ? kMax : kMin;
  eng::Log::Error("CashSystem: a balance of " + std::to_string(balance) +
                  " is beyond the 32-bit range; it stops at " + std::to_string(kept) + ".");
  return static_cast<int>(kept);
}

}  // namespace

int CashSystem::cashAmount() {
  cashamount = eng::Prefs::GetInt(SharedPref::CashAmount, 0);
  return cashamount;
}

// Analytics hears what the balance actually moved by, which differs from the request only
// when the balance stops at the end of its range.
void CashSystem::AddCash(int amountToAdd) {
  const int64_t before = cashAmount();
  const int64_t after = StoreBalance(before + amountToAdd);
  GAScript::SendEconomyEvent(true, static_cast<int>(after - before));
}

void CashSystem::DuductCash(int amountToDeduct) {
  const int64_t before = cashAmount();
  const int64_t after = StoreBalance(before - amountToDeduct);
  GAScript::SendEconomyEvent(false, static_cast<int>(before - after));
}

int CashSystem::StoreBalance(int64_t balance) {
  cashamount = Saturate(balance);
  eng::Prefs::SetInt(SharedPref::CashAmount, cashamount);
  if (!UpdateAmount.empty()) UpdateAmount.Invoke(cashamount);
  return cashamount;
}

}  // namespace game
