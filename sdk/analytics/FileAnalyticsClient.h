// Local stand-in for the analytics service: appends one JSON line per event to a file (normally
// <data dir>/analytics.jsonl). Events are batched in memory and written by a background thread
// at every flush interval, on Flush and on destruction, so nothing reported before a clean exit
// is lost. Each line holds "seq" (1, 2, ...), "frame" (the world's frame count, when a world
// exists), "kind" and the event's fields, for example
//   {"seq":3,"frame":120,"kind":"resource","flow":"source","currency":"Cash","amount":1000,
//    "itemType":"","itemId":""}
// Kinds: initialize, tracking_authorization, design, progression, resource, ad, impression.
// Events are reported on the main thread; the tracking prompt is answered at once with the
// configured answer.
//
// A batch goes to the file in one write, so a kill splits no event unless the disk itself takes
// only part of it. A last line without its line end (left by a kill in the middle of a write, or
// a full disk) is cut off, and logged, when the file is opened, before anything is appended:
// otherwise the first new event would join it into one broken line.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/AnalyticsClient.h"

namespace sdk {

struct FileAnalyticsOptions {
  std::chrono::milliseconds flushInterval{1000};
  TrackingAnswer trackingAnswer = TrackingAnswer::Authorized;  // the simulated user's answer
};

class FileAnalyticsClient : public AnalyticsClient {
 public:
  explicit FileAnalyticsClient(std::filesystem::path file, FileAnalyticsOptions options = {});
  // Writes every event still in memory.
  ~FileAnalyticsClient() override;
  FileAnalyticsClient(const FileAnalyticsClient&) = delete;
  FileAnalyticsClient& operator=(const FileAnalyticsClient&) = delete;

  // Writes every event reported so far before it returns.
  void Flush();
  const std::filesystem::path& file() const { return path_; }

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void RequestTrackingAuthorization(TrackingAuthorizationListener& listener) override;
  void NewDesignEvent(const std::string& eventId) override;
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression) override;
  void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                        const std::string& itemType, const std::string& itemId) override;
  void NewAdEvent(AdAction action, AdType adType, const std::string& network,
                  const std::string& placement) override;
  void NewAdImpressionEvent(const std::string& network, const std::string& adUnitId, int64_t valueMicros,
                            const std::string& currency) override;

 private:
  using Line = nlohmann::ordered_json;

  Line Begin(const char* kind);
  void Record(const Line& line);
  void RunWriter();
  void WriteBatch();
  bool EnsureOpen();
  void CutTornLastLine();
  void Write(const std::string& text);

  std::filesystem::path path_;
  FileAnalyticsOptions options_;
  bool initialized_ = false;
  uint64_t sequence_ = 0;

  std::mutex batchMutex_;  // guards batch_ and stopping_
  std::condition_variable wake_;
  std::vector<std::string> batch_;
  bool stopping_ = false;

  std::mutex fileMutex_;  // one writer at a time, so batches reach the file in order
  int fd_ = -1;
  bool openFailed_ = false;
  std::thread writer_;
};

}  // namespace sdk
