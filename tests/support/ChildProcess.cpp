#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/TempDir.h"

extern char** environ;

namespace test {

namespace {

// The result points into the given strings, so the vector must stay alive and unchanged until the
// spawn is done. The closing nullptr marks the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// A signal can interrupt waitpid, so EINTR means wait again. An exit with 3 gives 3; a child
// killed by a signal gives -1.
int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

pid_t StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const std::filesystem::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> args = argv, env = environment;
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  pid_t pid = -1;
  int failed = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) errno = failed;
  return failed ? -1 : pid;
}

int Reap(pid_t pid) { return WaitFor(pid); }

bool KillAndReap(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) return false;
  ::kill(pid, SIGKILL);
  WaitFor(pid);
  return true;
}

ProcessOutcome RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  TempDir dir;
  const pid_t pid = StartProcess(argv, environment, dir / "output.txt");
  if (pid < 0) return {-1, std::string("cannot start ") + argv[0] + ": " + std::strerror(errno)};
  ProcessOutcome outcome;
  outcome.exitCode = WaitFor(pid);
  outcome.output = ReadFile(dir / "output.txt");
  return outcome;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& drop,
                                         const std::vector<std::string>& add) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // Names are compared whole, so dropping "PATH" keeps "PATH_X=1". An entry without "=" counts
    // as a name in full.
    std::string name = entry.substr(0, entry.find('='));
    bool dropped = false;
    for (const std::string& d : drop) dropped = dropped || d == name;
    if (!dropped) out.push_back(entry);
  }
  // A variable that is to be replaced must also be listed in drop, or it appears twice.
  out.insert(out.end(), add.begin(), add.end());
  return out;
}

std::filesystem::path FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // "/a:/b" tries /a and then /b. The <= also lets an empty last part be tried, which means the
  // current folder.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

XvfbServer::~XvfbServer() {
  // A pid of 0 or -1 would make kill signal a whole group of processes instead of one server.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  WaitFor(pid_);
}

bool XvfbServer::Start(const std::filesystem::path& xvfb, int width, int height, std::string& error) {
  int ready[2];
  if (pipe(ready) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // With -displayfd the server picks a free display number itself and writes it to the inherited
  // pipe end.
  std::vector<std::string> args = {
      xvfb.string(), "-displayfd", std::to_string(ready[1]),
      "-screen",     "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
      "-nolisten",   "tcp"};
  std::vector<char*> argp = Pointers(args);
  int failed = posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this copy of the write end stays open, the read below would never see the end of the
  // pipe if the server died.
  close(ready[1]);
  if (failed) {
    close(ready[0]);
    // Tells the destructor that there is nothing to stop.
    pid_ = -1;
    error = "cannot start " + xvfb.string() + ": " + std::strerror(failed);
    return false;
  }
  // The server writes its display number once it takes connections; the pipe closes if it dies.
  std::string number;
  // Reads a byte at a time up to the newline, so "7" and a newline become the display ":7".
  char c;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  // pid_ stays set here, so the destructor still collects the ended process.
  if (number.empty()) {
    error = xvfb.string() + " ended without opening a display";
    return false;
  }
  display_ = ":" + number;
  return true;
}

}  // namespace test
