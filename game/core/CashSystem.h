// The player's wallet. The balance lives in the preference store under "CashAmount"; each change
// re-reads it, writes the new balance through at once, tells the UpdateAmount listeners and
// reports an economy event. A balance that would leave the 32-bit range stops at its end, with
// an error logged, and the economy event then reports the amount that was actually moved.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"

namespace game {

class CashSystem {
 public:
  // The stored balance (default 0).
  static int cashAmount();
  static void AddCash(int amountToAdd);
  static void DuductCash(int amountToDeduct);

  // Told the new balance after every change.
  static inline eng::Event<int> UpdateAmount;

 private:
  // Stores the balance, stopped at the 32-bit range, and tells the listeners; the stored value.
  static int StoreBalance(int64_t balance);

  // The balance as last read or written; the store stays the source of truth.
  static inline int cashamount = 0;
};

}  // namespace game
