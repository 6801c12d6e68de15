#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/core/CashSystem.h"
#include "game/core/LevelManager.h"
#include "game/core/SharedPref.h"
#include "support/RecordingAnalytics.h"
#include "support/ScopedPrefs.h"

namespace {

using game::CashSystem;
using game::LevelManager;

// Builds the event text as the recorder writes it: "source" and 1000 give resource source "Cash"
// 1000 "" "".
std::string Economy(const char* flow, int amount) {
  return std::string("resource ") + flow + " \"Cash\" " + std::to_string(amount) + " \"\" \"\"";
}

class WalletTest : public ::testing::Test {
 protected:
  // UpdateAmount is static and outlives the fixture, while listeners hold pointers to vectors
  // local to a test. Left in place, they would write into dead vectors on the next change.
  void TearDown() override { CashSystem::UpdateAmount.RemoveAllListeners(); }
  void Listen(std::vector<int>* heard) {
    CashSystem::UpdateAmount.AddListener([heard](int balance) { heard->push_back(balance); });
  }
  // The fallback 12345 is no expected result in these tests, so a balance that was never saved
  // can't pass for a real 0.
  int StoredBalance() const { return prefs_.Reload().GetInt("CashAmount", 12345); }

  test::ScopedPrefs prefs_;
  test::ScopedAnalytics analytics_;
  eng::ScopedLogCapture log_;
};

TEST_F(WalletTest, FreshInstallationHasNoCashAndPlaysTheFirstLevel) {
  EXPECT_EQ(CashSystem::cashAmount(), 0);
  EXPECT_EQ(LevelManager::CurrentLevel(), 0);
}

struct Change {
  int balance;
  bool add;
  int amount;
  int expected;
  int moved = 0;  // what analytics hears when the balance stops at the end of its range
  // gtest finds this by its name and prints a failing row as "250 + 1000".
  friend void PrintTo(const Change& c, std::ostream* os) {
    *os << c.balance << (c.add ? " + " : " - ") << c.amount;
  }
};

class WalletChange : public WalletTest, public ::testing::WithParamInterface<Change> {};

TEST_P(WalletChange, StoresTheBalanceTellsEveryListenerAndReportsTheChange) {
  const Change& c = GetParam();
  eng::Prefs::SetInt("CashAmount", c.balance);
  std::vector<int> heardA, heardB;
  Listen(&heardA);
  Listen(&heardB);
  if (c.add)
    CashSystem::AddCash(c.amount);
  else
    CashSystem::DuductCash(c.amount);
  EXPECT_EQ(StoredBalance(), c.expected);
  EXPECT_EQ(CashSystem::cashAmount(), c.expected);
  EXPECT_EQ(heardA, std::vector<int>{c.expected});
  EXPECT_EQ(heardB, std::vector<int>{c.expected});
  // The event carries the amount as passed, sign included: deducting -5 from -10 gives -5 and is
  // reported as a sink of -5.
  EXPECT_EQ(analytics_->events, std::vector<std::string>{Economy(c.add ? "source" : "sink", c.amount)});
  // Landing exactly on INT_MAX or INT_MIN, as the last two rows do, is no overflow and logs
  // nothing.
  EXPECT_TRUE(log_->Entries().empty());
}

// Neither the argument nor the result is checked: a deduction beyond the balance goes negative.
INSTANTIATE_TEST_SUITE_P(Wallet, WalletChange,
                         ::testing::Values(Change{250, true, 1000, 1250}, Change{200, false, 500, -300},
                                           Change{0, true, -40, -40}, Change{-10, false, -5, -5},
                                           Change{INT_MAX - 10, true, 10, INT_MAX},
                                           Change{INT_MIN + 10, false, 10, INT_MIN}));

TEST_F(WalletTest, ListenersSeeTheStoredBalanceBeforeTheEconomyEventIsSent) {
  std::vector<std::string> seen;
  CashSystem::UpdateAmount.AddListener([&](int balance) {
    seen.push_back(std::to_string(balance) + " stored " +
                   std::to_string(eng::Prefs::GetInt("CashAmount", 0)) + ", events " +
                   std::to_string(analytics_->events.size()));
  });
  CashSystem::AddCash(70);
  EXPECT_EQ(seen, std::vector<std::string>{"70 stored 70, events 0"});
  EXPECT_EQ(analytics_->events.size(), 1u);
}

TEST_F(WalletTest, EveryChangeStartsFromTheStoreNotFromTheLastBalanceSeen) {
  // This read gives a cached balance the chance to form. Adding to a cached 0 would store 1000
  // instead of 1250.
  EXPECT_EQ(CashSystem::cashAmount(), 0);
  eng::Prefs::SetInt("CashAmount", 250);  // changed behind the wallet's back
  CashSystem::AddCash(1000);
  EXPECT_EQ(StoredBalance(), 1250);
}

class WalletSaturation : public WalletTest, public ::testing::WithParamInterface<Change> {};

TEST_P(WalletSaturation, StopsAtTheEndOfTheRangeLogsAnErrorAndReportsWhatItMoved) {
  const Change& c = GetParam();
  eng::Prefs::SetInt("CashAmount", c.balance);
  std::vector<int> heard;
  Listen(&heard);
  if (c.add)
    CashSystem::AddCash(c.amount);
  else
    CashSystem::DuductCash(c.amount);
  EXPECT_EQ(StoredBalance(), c.expected);
  EXPECT_EQ(heard, std::vector<int>{c.expected});
  EXPECT_EQ(analytics_->events, std::vector<std::string>{Economy(c.add ? "source" : "sink", c.moved)});
  ASSERT_EQ(log_->Entries().size(), 1u);
  EXPECT_EQ(log_->Entries()[0].level, eng::LogLevel::Error);
  EXPECT_TRUE(log_->Contains("beyond the 32-bit range"));
}

// The last value is the distance really moved. INT_MAX - 5 plus 10 stops after 5. Deducting
// INT_MIN from 0 would give INT_MAX + 1, so the balance rises by INT_MAX and the sink reports
// -INT_MAX. A full wallet moves 0, yet still tells its listeners, sends the event and logs the
// error.
INSTANTIATE_TEST_SUITE_P(Wallet, WalletSaturation,
                         ::testing::Values(Change{INT_MAX - 5, true, 10, INT_MAX, 5},
                                           Change{INT_MIN + 5, false, 10, INT_MIN, 5},
                                           Change{0, false, INT_MIN, INT_MAX, -INT_MAX},
                                           Change{-1, true, INT_MIN, INT_MIN, INT_MIN + 1},
                                           Change{INT_MAX, true, INT_MAX, INT_MAX, 0}));

struct LevelWrite {
  int written;
  int stored;
};

class SavedLevel : public WalletTest, public ::testing::WithParamInterface<LevelWrite> {};

TEST_P(SavedLevel, IndicesFromNineOnWrapToZero) {
  LevelManager::SetCurrentLevel(GetParam().written);
  EXPECT_EQ(prefs_.Reload().GetInt("CurrentLevel", 12345), GetParam().stored);
  EXPECT_EQ(LevelManager::CurrentLevel(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Levels, SavedLevel,
                         ::testing::Values(LevelWrite{8, 8}, LevelWrite{9, 0}, LevelWrite{10, 0},
                                           LevelWrite{0, 0}, LevelWrite{4, 4}, LevelWrite{INT_MAX, 0},
                                           LevelWrite{-1, 0}, LevelWrite{INT_MIN, 0}));

}  // namespace
