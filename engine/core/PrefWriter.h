// Writes the preference store behind the main thread: each change hands the store's new text to
// one background thread, which replaces the file atomically. Changes that come faster than the
// disk are coalesced: only the latest text waiting is written, so a kill at any moment leaves
// the old or a newer store on disk, never a mix.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

class PrefWriter {
 public:
  explicit PrefWriter(std::filesystem::path target);
  ~PrefWriter();  // writes what is waiting, then stops
  PrefWriter(const PrefWriter&) = delete;
  PrefWriter& operator=(const PrefWriter&) = delete;

  // Replaces whatever text is still waiting.
  void Submit(std::string text);
  // Returns once every text submitted so far is written (or its failure logged).
  void Flush();

 private:
  void Loop();

  std::filesystem::path target_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<std::string> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace eng
