// Running programs from tests without a shell: the game itself, and a private X server (Xvfb)
// for the window tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct ProcessOutcome {
  int exitCode = -1;   // -1 when it did not end normally
  std::string output;  // standard output and error together
};

// Runs `argv` (argv[0] a path) with exactly the variables `environment` ("NAME=value") and waits
// for it to end.
ProcessOutcome RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

// Starts `argv` with `environment`, its standard output and error going to `output`; -1 when it
// could not start (errno says why). The caller ends it (KillAndReap) or waits for it (Reap).
pid_t StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const std::filesystem::path& output);
// Waits for a started process to end: its exit code, or -1 when it did not end normally.
int Reap(pid_t pid);
// SIGKILL, then waits for it; false when it had already ended by itself.
bool KillAndReap(pid_t pid);

// This process's environment without the variables named in `drop`, plus `add`.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& drop,
                                         const std::vector<std::string>& add);

// A program's full path from PATH, or empty.
std::filesystem::path FindOnPath(const std::string& program);

// An X server of its own for one test: Xvfb on a free display number it picks itself, stopped
// (by its process id) when this goes.
class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Returns once the server takes connections; false with `error` when it could not start.
  bool Start(const std::filesystem::path& xvfb, int width, int height, std::string& error);
  // ":3"
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace test
