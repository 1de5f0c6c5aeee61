/*
 * Changes balances through `slot`, keeping each between 0 and kMaxMoney.
 */
#include "game/data/Wallet.h"

#include <algorithm>

#include "engine/base/Log.h"

bool Wallet::set(Currency currency, Money amount) {
  const Money kept = std::clamp<Money>(amount, 0, kMaxMoney);
  slot(currency) = kept;
  return kept == amount;
}

void Wallet::credit(Currency currency, Money amount) {
  ENGINE_ASSERT(amount >= 0, "a credit adds money");
  if (amount <= 0) return;
  Money& held = slot(currency);
  // Compares with the room left, so a huge amount cannot overflow the sum: holding
  // 999'999'999'990, the room is 9 and a credit of 20 gives kMaxMoney.
  held = amount >= kMaxMoney - held ? kMaxMoney : held + amount;
}

bool Wallet::debit(Currency currency, Money amount) {
  ENGINE_ASSERT(amount >= 0, "a debit takes money");
  if (!canAfford(currency, amount)) return false;
  slot(currency) -= amount;
  return true;
}
