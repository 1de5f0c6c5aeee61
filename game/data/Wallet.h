#pragma once

#include <cstdint>

// Money is counted in whole coins and diamonds, as 64-bit integers: a float loses small
// rewards above 16.7 million and an int wraps past 2.1 billion.
using Money = std::int64_t;

enum class Currency { GOLD, DIAMOND };

// The player's gold and diamonds, and the one place that pays and charges them. Amounts
// stay within 0 to kMaxMoney: a credit that would pass the top stops there, and a debit the
// wallet cannot cover takes nothing. The wallet only counts; the profile that owns it
// (PlayerInfo) stores it, together with whatever a payment bought, in one save.
class Wallet {
 public:
  // Far above anything a campaign earns, and every value up to it is exact as a double
  // (the browser's numbers) and prints in the HUD's panel.
  static constexpr Money kMaxMoney = 999'999'999'999;

  Money get(Currency currency) const { return currency == Currency::GOLD ? gold : diamond; }
  // A stored amount, brought into range; true when it already was.
  bool set(Currency currency, Money amount);

  // Adds a non-negative amount, stopping at kMaxMoney.
  void credit(Currency currency, Money amount);
  // Takes a non-negative amount when the wallet holds it; false (and nothing taken) otherwise.
  [[nodiscard]] bool debit(Currency currency, Money amount);
  bool canAfford(Currency currency, Money amount) const { return amount >= 0 && get(currency) >= amount; }

 private:
  Money& slot(Currency currency) { return currency == Currency::GOLD ? gold : diamond; }

  Money gold = 0;
  Money diamond = 0;
};
