// Opening links outside the game. UrlService (a per-world service) checks a link and hands it to
// an opener: only web links (http, https) and the app stores' own links (market, itms-apps) are
// let through; anything else (file:, javascript:, empty, control characters) is refused with an
// error logged. The system opener starts `xdg-open` with the link as one argument, without a
// shell; headless runs and tests keep the recording opener, which starts nothing.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

// Why the link may not be opened, or empty when it may.
std::string RefusalOf(std::string_view url);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

// Notes each link instead of opening it.
class RecordingUrlOpener : public UrlOpener {
 public:
  void Open(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// Starts `command` followed by the link, through posix_spawnp (no shell), and returns at once.
class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(std::vector<std::string> command = {"xdg-open"});
  ~SystemUrlOpener() override;  // collects openers that have ended; does not wait for others
  SystemUrlOpener(const SystemUrlOpener&) = delete;
  SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

  void Open(const std::string& url) override;
  // Waits until every opener started so far has ended.
  void WaitForOpeners();

 private:
  void CollectEnded();

  std::vector<std::string> command_;
  std::vector<pid_t> running_;
};

class UrlService {
 public:
  explicit UrlService(World& world);

  void SetOpener(std::shared_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
  UrlOpener& opener() { return *opener_; }
  // False when the link is refused.
  bool Open(const std::string& url);

 private:
  std::shared_ptr<UrlOpener> opener_;
};

}  // namespace eng
