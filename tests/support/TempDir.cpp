/*
 * Ties a uniquely named folder on disk to an object's lifetime, and reads and writes whole files
 * as raw bytes.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sm-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real name only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // With `ec`, a failed removal does not throw from the destructor.
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  // A missing file reads as an empty string, just like an empty one.
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace test
