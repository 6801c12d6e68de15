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
  // The exit time is optional and is dereferenced here, which is valid because the arguments above
  // set it.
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
      {{"--data-dir", ""}, "option --data-dir needs a path, not an empty value"},
      {{"--assets-dir", ""}, "option --assets-dir needs a path, not an empty value"},
      {{"--ad-services", ""}, "option --ad-services needs a path, not an empty value"},
      {{"--screenshot", ""}, "option --screenshot needs a path, not an empty value"},
      {{"--level", "9"}, "--level takes a level index from 0 to 8 or a level template's name, not '9'"},
      {{"--level", "../x"}, "--level takes a level index from 0 to 8 or a level template's name, not '../x'"},
      {{"--level", ""}, "--level takes a level index from 0 to 8 or a level template's name, not ''"},
      {{"--autoplay-levels", "2"}, "--autoplay-levels needs --autoplay"},
      {{"--autoplay", "--autoplay-levels", "0"}, "--autoplay-levels takes a number of levels from 1, not '0'"},
      {{"--until", "5"}, "--until needs --replay FILE"},
      {{"--replay", "s", "--until", "-1"}, "--until takes a number of seconds, not '-1'"},
      {{"--record", ""}, "option --record needs a path, not an empty value"},
      {{"--record", "a", "--replay", "b"}, "--record goes with neither --replay nor --measure"},
      {{"--replay", "s", "--autoplay"},
       "--replay takes the seed, level, scene and ad staging from its file; leave out --autoplay, --level, "
       "--scene, --seed, --ad-services, --exit-after (use --until) and --measure"},
      {{"--replay", "s", "--seed", "3"},
       "--replay takes the seed, level, scene and ad staging from its file; leave out --autoplay, --level, "
       "--scene, --seed, --ad-services, --exit-after (use --until) and --measure"},
      {{"--headless", "--autoplay", "--measure", "10"}, "--measure needs the window; leave out --headless"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.error) << c.args[0];
}

// A number within range fills the index and leaves the name empty; a template name does the
// reverse.
TEST(Options, ALevelIsAnIndexOrATemplateName) {
  struct Case {
    const char* arg;
    int index;  // -1: none
    const char* name;
  };
  const Case cases[] = {{"0", 0, ""}, {"8", 8, ""}, {"1", 1, ""}, {"Level_09_PreOrder", -1, "Level_09_PreOrder"}};
  for (const Case& c : cases) {
    auto r = ParseOptions({"--level", c.arg});
    ASSERT_EQ(r.error, "") << c.arg;
    // The index is optional, so -1 stands in for an absent one and can be compared with the table.
    EXPECT_EQ(r.options.levelIndex.value_or(-1), c.index) << c.arg;
    EXPECT_EQ(r.options.levelName, c.name) << c.arg;
  }
}

TEST(Options, AutoplayCountsLevels) {
  auto r = ParseOptions({"--headless", "--autoplay", "--autoplay-levels", "3"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.autoplayLevels, 3);
}

// The busiest moment of a level comes only as it is played, so the bot may play up to a measurement.
TEST(Options, TheBotPlaysUpToAMeasurement) {
  auto r = ParseOptions({"--autoplay", "--level", "1", "--measure", "300", "--at", "40"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.measureFrames, 300);
  EXPECT_DOUBLE_EQ(r.options.atSeconds, 40);
}

TEST(Options, HelpIsNotAnError) {
  auto r = ParseOptions({"--help"});
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.options.help);
  // The space after --autoplay matters: without it, the line for --autoplay-levels would satisfy
  // the search too.
  for (const char* option : {"--check-assets", "--level N", "--level NAME", "--autoplay ", "--autoplay-levels K"})
    EXPECT_NE(app::UsageText("supermarket").find(option), std::string::npos) << option;
}

}  // namespace
