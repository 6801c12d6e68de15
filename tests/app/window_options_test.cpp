#include <gtest/gtest.h>

#include <optional>

#include "app/Options.h"

namespace {

using app::ParseOptions;

TEST(WindowOptions, ReadsTheWindowOptions) {
  auto r = ParseOptions({"--scene", "RenderTest", "--size", "800x600", "--fullscreen", "--screenshot",
                         "/tmp/a.png", "--at", "2.5", "--exit-after", "3"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.scene, "RenderTest");
  EXPECT_EQ(r.options.width, 800);
  EXPECT_EQ(r.options.height, 600);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_EQ(r.options.screenshotFile, "/tmp/a.png");
  EXPECT_DOUBLE_EQ(r.options.atSeconds, 2.5);
  auto m = ParseOptions({"--measure", "300", "--at", "90"});
  ASSERT_EQ(m.error, "");
  EXPECT_EQ(m.options.measureFrames, 300);
  EXPECT_DOUBLE_EQ(m.options.atSeconds, 90);
  auto moments = ParseOptions({"--autoplay", "--moments", "/tmp/moments"});
  ASSERT_EQ(moments.error, "");
  EXPECT_EQ(moments.options.momentsDir, "/tmp/moments");
  auto defaults = ParseOptions({});
  EXPECT_EQ(defaults.options.width, 1280);
  EXPECT_EQ(defaults.options.height, 720);
  EXPECT_EQ(defaults.options.measureFrames, 0);
  EXPECT_EQ(defaults.options.atSeconds, 0);
}

TEST(WindowOptions, RejectsBadValuesAndCombinationsThatCannotWork) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--size", "big"}, "--size takes WIDTHxHEIGHT in pixels (at least 320x240), not 'big'"},
      {{"--size", "100x100"}, "--size takes WIDTHxHEIGHT in pixels (at least 320x240), not '100x100'"},
      {{"--measure", "0"}, "--measure takes a number of frames from 1 to 100000, not '0'"},
      {{"--at", "-2", "--screenshot", "a.png"}, "--at takes a number of seconds, not '-2'"},
      {{"--at", "2"}, "--at needs --screenshot FILE or --measure FRAMES"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window; leave out --headless"},
      {{"--headless", "--measure", "10"}, "--measure needs the window; leave out --headless"},
      {{"--measure", "10", "--screenshot", "a.png"}, "--measure and --screenshot do not go together"},
      {{"--screenshot", "a.png", "--at", "5", "--exit-after", "2"},
       "--exit-after ends the game before the screenshot's --at"},
      {{"--scene"}, "option --scene needs a value"},
      {{"--moments", "/tmp/m"}, "--moments needs --autoplay and the window"},
      {{"--headless", "--autoplay", "--moments", "/tmp/m"}, "--moments needs --autoplay and the window"},
      {{"--autoplay", "--moments"}, "option --moments needs a value"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.error) << c.args[0];
}

TEST(WindowOptions, AWindowRunEndsAtExitAfterElseWithItsScreenshot) {
  struct Case {
    std::vector<std::string> args;
    std::optional<double> stop;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--exit-after", "3"}, 3.0},
      {{"--screenshot", "a.png", "--at", "2.5"}, 2.5},
      {{"--screenshot", "a.png"}, 0.0},
      {{"--screenshot", "a.png", "--at", "2.5", "--exit-after", "4"}, 4.0},
      {{"--replay", "s.session", "--screenshot", "a.png", "--at", "2.5"}, 2.5},
      {{"--replay", "s.session", "--screenshot", "a.png", "--at", "2.5", "--until", "6"}, std::nullopt},
      {{"--autoplay", "--moments", "/tmp/m"}, std::nullopt},
  };
  for (const Case& c : cases) {
    auto r = ParseOptions(c.args);
    ASSERT_EQ(r.error, "") << testing::PrintToString(c.args);
    EXPECT_EQ(app::WindowStopSeconds(r.options), c.stop) << testing::PrintToString(c.args);
  }
}

}  // namespace
