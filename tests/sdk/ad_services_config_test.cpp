// The stand-ins' configuration file: the documented default file, partial files, and faults.
#include <gtest/gtest.h>

#include "sdk/ads/AdServicesConfig.h"

namespace {

using sdk::AdServicesConfig;
using sdk::ParseAdServicesConfig;

// Reads the ad services configuration from a file or a text and compares the whole result with an
// expected AdServicesConfig. This first check keeps the shipped file and the built-in defaults in
// step: a default changed in only one of the two places fails here. Results carry both an error
// text and a configuration, and the error is checked first.
TEST(AdServicesConfig, TheDocumentedDefaultFileHoldsTheBuiltInDefaults) {
  auto result = sdk::LoadAdServicesConfig(std::string(SM_SOURCE_ASSETS_DIR) + "/config/ads_services.json");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.config, AdServicesConfig{});
}

TEST(AdServicesConfig, APartialFileChangesOnlyWhatItNames) {
  // The text also holds a // comment, which plain JSON does not allow, so the reader has to accept
  // it.
  auto result = ParseAdServicesConfig(R"({
    // a user who skips rewarded ads, on a slow network
    "admob": {"rewarded": {"viewer": "skip", "loadDelay": 12.5},
              "adapters": [{"name": "A", "ready": true}, {"name": "B", "ready": false}]},
    "unity": {"initFailure": {"kind": "AD_BLOCKER_DETECTED", "message": "Blocked."}},
    "network": {"offlineUntil": 60}
  })",
                                      "run.json");
  ASSERT_TRUE(result.ok()) << result.error;
  // Starts from the defaults and changes only the named fields, so the full comparison below also
  // proves that nothing else moved.
  AdServicesConfig expected;
  expected.admob.rewarded.viewer = sdk::Viewer::Skip;
  expected.admob.rewarded.loadDelay = 12.5;
  // The file gives no description for the adapters. The reader fills it in from the ready flag,
  // "Ready" or "Not ready".
  expected.admob.adapters = {{"A", true, "Ready"}, {"B", false, "Not ready"}};
  expected.unity.initFailure =
      sdk::UnityInitFailure{sdk::unity::InitializationError::AD_BLOCKER_DETECTED, "Blocked."};
  expected.network.offlineUntil = 60;
  EXPECT_EQ(result.config, expected);
}

// A faulty text and the complete message it must produce, compared word for word.
struct Fault {
  const char* text;
  const char* error;
};

class AdServicesConfigFault : public ::testing::TestWithParam<Fault> {};

TEST_P(AdServicesConfigFault, IsReportedWithTheFileAndTheKeyPath) {
  auto result = ParseAdServicesConfig(GetParam().text, "run.json");
  EXPECT_EQ(result.error, GetParam().error);
  // The error does not leave a half-read configuration behind: the result equals the defaults,
  // including for keys that came before the fault.
  EXPECT_EQ(result.config, AdServicesConfig{}) << "a faulty file configures nothing";
}

// A message is built from the file name, the path of the key with list positions in brackets, and
// the reason. The size limits fail at different stages: 3000000000 does not fit a 32-bit int,
// 18446744073709551615 is one less than 2 to the power of 64 and fits only an unsigned 64-bit
// number, and 1e400 is beyond a double, so the parser itself stops there and its message also
// carries line and column, 1:40.
INSTANTIATE_TEST_SUITE_P(
    Faults, AdServicesConfigFault,
    ::testing::Values(
        Fault{"[1]", "run.json: expected an object"},
        Fault{R"({"admob": {"interstitial": {"fil": false}}})",
              "run.json: admob.interstitial.fil: unknown key"},
        Fault{R"({"admob": {"rewarded": {"loadDelay": -1}}})",
              "run.json: admob.rewarded.loadDelay: expected a number of seconds, 0 or more"},
        Fault{R"({"admob": {"rewarded": {"viewer": "blink"}}})",
              R"(run.json: admob.rewarded.viewer: expected one of "watch", "closeEarly", "skip", "player")"},
        Fault{R"({"admob": {"adapters": [{"ready": true}]}})",
              "run.json: admob.adapters[0].name: expected the adapter's name"},
        Fault{R"({"unity": {"rewarded": {"placements": ["R", 2]}}})",
              "run.json: unity.rewarded.placements[1]: expected a text"},
        Fault{R"({"consent": {"formRequired": "yes"}})",
              "run.json: consent.formRequired: expected true or false"},
        Fault{R"({"network": {"mode": "wifi"}})",
              R"(run.json: network.mode: expected one of "online", "offline", "system")"},
        Fault{R"({"admob": {"rewarded": {"rewardReports": 1.5}}})",
              "run.json: admob.rewarded.rewardReports: expected a whole number, 0 or more"},
        // Numbers beyond what the reader or the field can hold are faults, never a wrap or a throw.
        Fault{R"({"admob": {"rewarded": {"rewardReports": 3000000000}}})",
              "run.json: admob.rewarded.rewardReports: the number 3000000000 is too large (at most 2147483647)"},
        Fault{R"({"admob": {"banner": {"valueMicros": 18446744073709551615}}})",
              "run.json: admob.banner.valueMicros: the number 18446744073709551615 is too large (at most "
              "9223372036854775807)"},
        Fault{R"({"admob": {"banner": {"loadDelay": 1e400}}})",
              "run.json: 1:40: admob.banner.loadDelay: number overflow parsing '1e400'"}));

TEST(AdServicesConfig, BadJsonAndAMissingFileNameTheFile) {
  auto syntax = ParseAdServicesConfig(R"({"network": })", "run.json");
  // rfind with position 0 checks only the beginning, so the parser's own wording after it may
  // change. Column 13 is the closing brace found where a value should be.
  EXPECT_EQ(syntax.error.rfind("run.json: 1:13: ", 0), 0u) << syntax.error;
  auto missing = sdk::LoadAdServicesConfig("/nonexistent/ads_services.json");
  EXPECT_EQ(missing.error, "/nonexistent/ads_services.json: the ad services configuration cannot be read (does not exist).");
}

}  // namespace
