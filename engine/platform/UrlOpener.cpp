/*
 * A link passes through RefusalOf first, and only an empty refusal lets UrlService hand it to the
 * opener. The system opener spawns a child process per link and keeps its pid, because an ended
 * child stays in the process table until waited for. Ended children are collected without blocking
 * at the next Open and on destruction, while WaitForOpeners blocks for them all.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace eng {

namespace {

constexpr size_t kMaxLength = 4096;
constexpr std::array<std::string_view, 4> kSchemes{"http", "https", "market", "itms-apps"};

// Takes an unsigned char because, where plain char is signed, UTF-8 bytes from 0x80 up would be
// negative and count as below 0x20.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The link as it may appear in a log line: control characters shown as '?', and cut short.
std::string Printable(std::string_view url) {
  std::string out(url.substr(0, 200));
  std::replace_if(
      out.begin(), out.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); }, '?');
  if (url.size() > 200) out += "...";
  return out;
}

std::string Lowercase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The checks run from cheap to specific, and the first failure gives the reason. "HTTP:/x" passes
// the scheme check in lowercase, then fails because "/x" lacks the double slash.
std::string RefusalOf(std::string_view url) {
  if (url.empty()) return "the link is empty";
  if (url.size() > kMaxLength) return "the link is longer than " + std::to_string(kMaxLength) + " characters";
  if (std::any_of(url.begin(), url.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); }))
    return "the link contains a control character";
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return "the link has no scheme";
  const std::string scheme = Lowercase(url.substr(0, colon));
  if (std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end())
    return "links of the scheme '" + Printable(scheme) + "' are not opened";
  const std::string_view rest = url.substr(colon + 1);
  // The size test must precede rest[2], which would otherwise read past the end of a bare "//".
  if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/') return "the link names no host";
  return {};
}

// --- openers -------------------------------------------------------------------------------

void RecordingUrlOpener::Open(const std::string& url) {
  opened_.push_back(url);
  Log::Info("Link not opened in this run: " + url);
}

SystemUrlOpener::SystemUrlOpener(std::vector<std::string> command) : command_(std::move(command)) {
  // Without a program name the link itself would become argv[0].
  if (command_.empty()) command_ = {"xdg-open"};
}

SystemUrlOpener::~SystemUrlOpener() { CollectEnded(); }

void SystemUrlOpener::Open(const std::string& url) {
  CollectEnded();
  std::vector<std::string> args = command_;
  args.push_back(url);
  std::vector<char*> argv;
  // These pointers refer into args, so they are taken only after its last push_back, and args must
  // stay alive until the spawn returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child gets an empty standard input instead of sharing the game's.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, hence strerror(rc) below and not errno.
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Error("Cannot start '" + command_.front() + "' to open the link '" + Printable(url) +
               "': " + std::strerror(rc));
    return;
  }
  running_.push_back(pid);
}

void SystemUrlOpener::WaitForOpeners() {
  for (pid_t pid : running_) {
    int status = 0;
    // Retries only when a signal interrupts the wait; any other error ends it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  running_.clear();
}

void SystemUrlOpener::CollectEnded() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    // Zero means the child is still running, so its pid stays in the list.
    return waitpid(pid, &status, WNOHANG) != 0;  // ended, or not ours to wait for
  });
}

// --- service -------------------------------------------------------------------------------

UrlService::UrlService(World&) : opener_(std::make_shared<RecordingUrlOpener>()) {}

bool UrlService::Open(const std::string& url) {
  const std::string refusal = RefusalOf(url);
  if (!refusal.empty()) {
    Log::Error("Link '" + Printable(url) + "' not opened: " + refusal);
    return false;
  }
  opener_->Open(url);
  // True means the link was handed over, not that anything opened.
  return true;
}

}  // namespace eng
