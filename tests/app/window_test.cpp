// The game in a real window, under a private Xvfb server: a screenshot of a small test scene
// (assets/scenes/WindowTest.json) must show the sky, the red box in the middle and the green label in
// its panel at the top left, and not the box that is switched off. The run steps a fixed 1/60 s
// per frame, so the picture is the same every time.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/ChildProcess.h"
#include "engine/render/Fonts.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Pixel {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    int channels = 0;
    data_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 3));
  }
  bool loaded() const { return data_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // x from the left, y from the top.
  Pixel At(int x, int y) const {
    const unsigned char* p =
        data_.get() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
  }
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y));
    return n;
  }

 private:
  struct Free {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<unsigned char, Free> data_;
  int width_ = 0, height_ = 0;
};

bool Green(Pixel p) { return p.g > 180 && p.r < 100 && p.b < 100; }
bool Red(Pixel p) { return p.r > 150 && p.g < 60 && p.b < 60; }
bool Blue(Pixel p) { return p.b > 150 && p.r < 60 && p.g < 60; }

class WindowProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::path xvfb = test::FindOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the window is not tested";
    eng::FontFiles fonts;
    std::string error;
    if (!eng::FindDejaVuFonts(fonts, error)) GTEST_SKIP() << error;
    ASSERT_TRUE(server_.Start(xvfb, kWidth, kHeight, error)) << error;
  }

  test::ProcessOutcome RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), {SM_GAME_BINARY, "--data-dir", data_.str(), "--assets-dir",
                               SM_SOURCE_ASSETS_DIR, "--scene", "WindowTest"});
    return test::RunToEnd(args, test::EnvironmentWith({"DISPLAY", "WAYLAND_DISPLAY", "ASAN_OPTIONS"},
                                                      {"DISPLAY=" + server_.display(), WithoutLeakCheck()}));
  }

  // Under the address sanitizer: the system's OpenGL driver and D-Bus keep a few blocks to the
  // end of the process (as any SDL program shows), so the window's process is not leak-checked;
  // the renderer's own code is, in process, by the render tests.
  static std::string WithoutLeakCheck() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options ? options : "") + ":detect_leaks=0";
  }

  test::XvfbServer server_;
  test::TempDir data_;
};

TEST_F(WindowProgramTest, TheScreenshotShowsTheSceneTheShapeAndTheLabel) {
  const auto shot = data_ / "shot.png";
  test::ProcessOutcome run = RunGame({"--screenshot", shot.string(), "--at", "0.5", "--exit-after", "0.5"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Screenshot of 1280 x 720 at 0.5"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Stopped after 30 frames"), std::string::npos) << run.output;
  Picture picture(shot);
  ASSERT_TRUE(picture.loaded());
  ASSERT_EQ(picture.width(), kWidth);
  ASSERT_EQ(picture.height(), kHeight);

  // Not blank: a blue sky above, green ground below.
  Pixel sky = picture.At(1100, 40), ground = picture.At(1100, 680);
  EXPECT_GT(sky.b, sky.r + 40) << "sky " << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_GT(ground.g, ground.b + 30) << "ground " << ground.r << " " << ground.g << " " << ground.b;

  // The red box fills the middle of the view; the blue one to its left is switched off.
  EXPECT_GT(picture.Count(600, 330, 680, 410, Red), 80 * 80 * 9 / 10);
  EXPECT_EQ(picture.Count(0, 0, kWidth, kHeight, Blue), 0);

  // The label's panel spans (20, 20) to (420, 100) at this size: its text is green glyphs, not a
  // green block, and there is no green outside the panel.
  int text = picture.Count(20, 20, 420, 100, Green);
  EXPECT_GT(text, 2000);
  EXPECT_LT(text, 400 * 80 / 2);
  EXPECT_EQ(picture.Count(420, 0, kWidth, 200, Green), 0);
  EXPECT_EQ(picture.Count(0, 100, 420, 200, Green), 0);
}

TEST_F(WindowProgramTest, TheRunEndsWithTheScreenshotUnlessExitAfterSaysLater) {
  struct Case {
    std::vector<std::string> timing;
    const char* stopped;
  };
  const Case cases[] = {
      {{"--at", "0.5"}, "Stopped after 30 frames"},
      {{}, "Stopped after 1 frames"},
      {{"--at", "0.5", "--exit-after", "1"}, "Stopped after 60 frames"},
  };
  for (const Case& c : cases) {
    const auto shot = data_ / "timed.png";
    std::filesystem::remove(shot);
    std::vector<std::string> args{"--screenshot", shot.string()};
    args.insert(args.end(), c.timing.begin(), c.timing.end());
    test::ProcessOutcome run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.stopped), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;
  }
}

TEST_F(WindowProgramTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  test::ProcessOutcome run =
      RunGame({"--screenshot", (data_ / "no" / "shot.png").string(), "--exit-after", "0.5"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
}

TEST(WindowProgram, WithoutADisplayItSaysSoAndPointsToTheHeadlessMode) {
  test::TempDir data;
  // --exit-after ends the run should a window open after all.
  test::ProcessOutcome run = test::RunToEnd(
      {SM_GAME_BINARY, "--data-dir", data.str(), "--scene", "WindowTest", "--exit-after", "0.1"},
      test::EnvironmentWith({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}));
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

}  // namespace
