/*
 * Runs a wallet through tables of amounts: credits and debits first, then stored values outside 0
 * to kMaxMoney. The two refusals differ: a refused debit leaves the balance alone, while set()
 * answering false still stores the nearest allowed amount.
 */
#include "game/data/Wallet.h"

#include <gtest/gtest.h>

namespace {

TEST(WalletTest, CreditsStopAtTheTopAndDebitsNeverGoIntoCredit) {
  struct Case {
    const char* what;
    Money held;
    Money credit;
    Money debit;
    bool paid;
    Money left;
  };
  // Each row credits first, then debits. From 16'777'216 (2^24) on, a float would lose the added
  // 1, and 2'147'483'647 is the last value a 32-bit int holds.
  const Case cases[] = {
      {"a plain purchase", 1475, 0, 1213, true, 262},
      {"the exact amount", 800, 0, 800, true, 0},
      {"one coin short", 799, 0, 800, false, 799},
      {"a reward beyond 2^31 is counted", 2'147'483'647, 1, 0, true, 2'147'483'648},
      {"a small reward above 16.7 million is not rounded away", 16'777'216, 1, 0, true, 16'777'217},
      {"a credit stops at the top", Wallet::kMaxMoney - 5, 100, 0, true, Wallet::kMaxMoney},
      {"a debit of nothing is paid", 0, 0, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Currency currency : {Currency::GOLD, Currency::DIAMOND}) {
      Wallet wallet;
      ASSERT_TRUE(wallet.set(currency, c.held));
      wallet.credit(currency, c.credit);
      EXPECT_EQ(wallet.debit(currency, c.debit), c.paid);
      EXPECT_EQ(wallet.get(currency), c.left);
      // The other purse is not touched.
      EXPECT_EQ(wallet.get(currency == Currency::GOLD ? Currency::DIAMOND : Currency::GOLD), 0);
    }
  }
}

TEST(WalletTest, AStoredAmountOutOfRangeIsBroughtIntoIt) {
  struct Case {
    Money stored;
    bool inRange;
    Money held;
  };
  // A negative amount becomes 0, and kMaxMoney + 1 becomes kMaxMoney; both limits themselves are
  // in range.
  const Case cases[] = {
      {0, true, 0},
      {Wallet::kMaxMoney, true, Wallet::kMaxMoney},
      {-2'147'475'840, false, 0},
      {Wallet::kMaxMoney + 1, false, Wallet::kMaxMoney},
      {INT64_MAX, false, Wallet::kMaxMoney},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Wallet wallet;
    EXPECT_EQ(wallet.set(Currency::GOLD, c.stored), c.inRange);
    EXPECT_EQ(wallet.get(Currency::GOLD), c.held);
  }
}

}  // namespace
