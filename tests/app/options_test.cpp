#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using app::ParseOptions;

TEST(Options, ReadsEveryOption) {
  auto r = ParseOptions({"--headless", "--exit-after", "2.5", "--data-dir", "/tmp/d", "--seed", "42",
                         "--assets-dir", "/a", "--check-assets"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.checkAssets);
  EXPECT_DOUBLE_EQ(*r.options.exitAfterSeconds, 2.5);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.assetsDir, "/a");
  EXPECT_EQ(r.options.seed, 42u);
}

TEST(Options, RejectsWhatItDoesNotUnderstand) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--exit-after"}, "option --exit-after needs a value"},
      {{"--exit-after", "soon"}, "--exit-after takes a number of seconds, not 'soon'"},
      {{"--exit-after", "-1"}, "--exit-after takes a number of seconds, not '-1'"},
      {{"--exit-after", "inf"}, "--exit-after takes a number of seconds, not 'inf'"},
      {{"--seed", "-3"}, "--seed takes a whole number, not '-3'"},
      {{"--data-dir"}, "option --data-dir needs a value"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.error) << c.args[0];
}

TEST(Options, HelpIsNotAnError) {
  auto r = ParseOptions({"--help"});
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.options.help);
  EXPECT_NE(app::UsageText("supermarket").find("--check-assets"), std::string::npos);
}

}  // namespace
