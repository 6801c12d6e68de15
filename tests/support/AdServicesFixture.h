// A world with the local ad-service stand-ins in force, for tests of the ad layer. A test sets
// `config_` (and may store a consent answer in `dataDir_`), then calls StartServices(); the
// stand-ins answer on their own thread as the frames advance, reproducibly. The log, the
// analytics events and the previous clients are restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/LocalAdServices.h"
#include "support/RecordingAnalytics.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace test {

class AdServicesTest : public WorldTest {
 protected:
  ~AdServicesTest() override {
    world_.reset();
    sdk::AdServices::Use(previous_);
  }

  void StartServices() {
    services_ = std::make_unique<sdk::LocalAdServices>(config_, dataDir_.path());
    previous_ = sdk::AdServices::Use(services_->clients());
    world().AddSystem(services_.get());
  }

  void StoreConsent(const std::string& status) {
    WriteFile(dataDir_ / "consent.json", "{\"status\": \"" + status + "\"}");
  }

  // Every log line so far as "info: text" or "error: text".
  std::vector<std::string> LogLines() {
    std::vector<std::string> out;
    for (const auto& e : log_->Entries())
      out.push_back(std::string(eng::LevelName(e.level)) + ": " + e.message);
    return out;
  }
  int CountInfo(const std::string& text) { return log_->Count(eng::LogLevel::Info, text); }
  int CountError(const std::string& text) { return log_->Count(eng::LogLevel::Error, text); }

  sdk::AdServicesConfig config_;
  TempDir dataDir_;
  std::unique_ptr<sdk::LocalAdServices> services_;
  sdk::AdServiceClients previous_;
  ScopedAnalytics analytics_;
};

// Whether `expected` appears in `lines` in this order, other lines allowed between.
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected) {
  size_t next = 0;
  for (const auto& line : lines)
    if (next < expected.size() && line == expected[next]) ++next;
  if (next == expected.size()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "missing in order: \"" << expected[next] << "\"\nlines:";
  for (const auto& line : lines) failure << "\n  " << line;
  return failure;
}

}  // namespace test
