/*
 * Writes small images with WritePng into a temporary directory, reads one back with stb_image to
 * compare it byte by byte, and checks that failures return false and explain themselves in the
 * error string.
 */
#include "engine/render/Png.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/TempDir.h"

namespace {

TEST(Png, WritesThePixelsTopRowFirst) {
  test::TempDir dir;
  const std::vector<uint8_t> rgba = {255, 0, 0,   255, 0,   255, 0,   255,  // top: red, green
                                     0,   0, 255, 255, 255, 255, 255, 255};
  std::string error;
  ASSERT_TRUE(eng::WritePng(dir / "shot.png", 2, 2, rgba, error)) << error;
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the result is 2 * 2 * 4 = 16 bytes.
  unsigned char* read = stbi_load((dir / "shot.png").c_str(), &w, &h, &channels, 4);
  ASSERT_TRUE(read);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<uint8_t>(read, read + 16), rgba);
  stbi_image_free(read);
}

TEST(Png, SaysWhichFileCouldNotBeWritten) {
  test::TempDir dir;
  std::string error;
  // The directory "missing" is never created, so the file cannot be opened.
  auto file = dir / "missing" / "shot.png";
  EXPECT_FALSE(eng::WritePng(file, 1, 1, {0, 0, 0, 255}, error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  // Two by two pixels need 16 bytes and only 4 are given.
  EXPECT_FALSE(eng::WritePng(dir / "odd.png", 2, 2, {0, 0, 0, 255}, error));
  EXPECT_NE(error.find("size does not match"), std::string::npos) << error;
}

}  // namespace
