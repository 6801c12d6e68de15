// The file-backed analytics stand-in: event lines, the batch and its background writer.
#include "sdk/analytics/FileAnalyticsClient.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/World.h"

namespace sdk {

namespace {

// Whole amounts are written as integers, so a balance of 1000 reads 1000 and not 1000.0.
nlohmann::ordered_json AmountValue(double amount) {
  // Below 9.0e15 a double still holds each whole number exactly (the limit is 2^53, about
  // 9.007e15) and the cast fits int64_t. 2.5 fails the first test and stays a double, as does NaN;
  // infinity passes the first and is stopped by the second.
  if (std::nearbyint(amount) == amount && std::fabs(amount) < 9.0e15) return static_cast<int64_t>(amount);
  return amount;
}

}  // namespace

// The thread starts inside the initialiser list. writer_ is declared last in the class, so the
// mutexes, the condition variable and the batch exist before RunWriter touches them; keep it last.
FileAnalyticsClient::FileAnalyticsClient(std::filesystem::path file, FileAnalyticsOptions options)
    : path_(std::move(file)), options_(options), writer_([this] { RunWriter(); }) {}

FileAnalyticsClient::~FileAnalyticsClient() {
  {
    std::lock_guard lock(batchMutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
  WriteBatch();
  if (fd_ >= 0) ::close(fd_);
}

void FileAnalyticsClient::Flush() { WriteBatch(); }

void FileAnalyticsClient::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  Record(Begin("initialize"));
}

void FileAnalyticsClient::RequestTrackingAuthorization(TrackingAuthorizationListener& listener) {
  Line line = Begin("tracking_authorization");
  line["answer"] = NameOf(options_.trackingAnswer);
  // Recorded before the listener is told, so events it reports from its callback come after this
  // line, in step with their higher "seq".
  Record(line);
  Tell(listener, options_.trackingAnswer);
}

void FileAnalyticsClient::NewDesignEvent(const std::string& eventId) {
  Line line = Begin("design");
  line["eventId"] = eventId;
  Record(line);
}

void FileAnalyticsClient::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
  Line line = Begin("progression");
  line["status"] = NameOf(status);
  line["progression"] = progression;
  Record(line);
}

void FileAnalyticsClient::NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                                           const std::string& itemType, const std::string& itemId) {
  Line line = Begin("resource");
  line["flow"] = NameOf(flow);
  line["currency"] = currency;
  line["amount"] = AmountValue(amount);
  line["itemType"] = itemType;
  line["itemId"] = itemId;
  Record(line);
}

void FileAnalyticsClient::NewAdEvent(AdAction action, AdType adType, const std::string& network,
                                     const std::string& placement) {
  Line line = Begin("ad");
  line["action"] = NameOf(action);
  line["adType"] = NameOf(adType);
  line["network"] = network;
  line["placement"] = placement;
  Record(line);
}

void FileAnalyticsClient::NewAdImpressionEvent(const std::string& network, const std::string& adUnitId,
                                               int64_t valueMicros, const std::string& currency) {
  Line line = Begin("impression");
  line["network"] = network;
  line["adUnit"] = adUnitId;
  line["valueMicros"] = valueMicros;
  line["currency"] = currency;
  Record(line);
}

FileAnalyticsClient::Line FileAnalyticsClient::Begin(const char* kind) {
  Line line;
  // Counted without a lock, so this relies on events coming from one thread. The JSON type keeps
  // insertion order, which puts "seq", "frame" and "kind" ahead of the event's own fields.
  line["seq"] = ++sequence_;
  if (eng::World::Exists()) line["frame"] = eng::World::Current().time().frameCount();
  line["kind"] = kind;
  return line;
}

void FileAnalyticsClient::Record(const Line& line) {
  // Replacement characters keep a line valid JSON even for text that is not UTF-8.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The text is built before the lock is taken, so the writer is held up only for the push. Nobody
  // is woken: the line waits for the next interval, a Flush or the destructor.
  std::lock_guard lock(batchMutex_);
  batch_.push_back(std::move(text));
}

void FileAnalyticsClient::RunWriter() {
  std::unique_lock lock(batchMutex_);
  while (!stopping_) {
    // Sleeps with the mutex released. The predicate ignores spurious wake-ups, so the wait ends
    // after a full interval or on stopping.
    wake_.wait_for(lock, options_.flushInterval, [this] { return stopping_; });
    if (stopping_) return;
    // WriteBatch locks batchMutex_ itself, and the mutex is not recursive, so holding it across
    // the call would deadlock.
    lock.unlock();
    WriteBatch();
    lock.lock();
  }
}

void FileAnalyticsClient::WriteBatch() {
  std::lock_guard fileLock(fileMutex_);
  std::vector<std::string> lines;
  {
    std::lock_guard lock(batchMutex_);
    lines.swap(batch_);
  }
  if (lines.empty() || !EnsureOpen()) return;
  size_t size = 0;
  for (auto& text : lines) size += text.size() + 1;
  std::string batch;
  batch.reserve(size);
  for (auto& text : lines) {
    batch += text;
    batch += '\n';
  }
  Write(batch);
}

// One write for the whole batch; only a disk that takes part of it makes a second.
void FileAnalyticsClient::Write(const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      eng::Log::Error("Analytics file '" + path_.string() + "' could not be written: " +
                      (n < 0 ? std::strerror(errno) : "nothing was written"));
      return;
    }
    done += static_cast<size_t>(n);
  }
}

bool FileAnalyticsClient::EnsureOpen() {
  if (fd_ >= 0) return true;
  if (openFailed_) return false;
  std::string problem;
  fd_ = eng::OpenRegularFileForReadAndAppend(path_, problem);
  if (fd_ >= 0) {
    CutTornLastLine();
    return true;
  }
  openFailed_ = true;
  eng::Log::Error("Analytics file '" + path_.string() + "' cannot be opened (" + problem + "); events are dropped.");
  return false;
}

void FileAnalyticsClient::CutTornLastLine() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || info.st_size == 0) return;
  const off_t size = info.st_size;
  char chunk[4096];
  off_t keep = 0;  // the length up to and with the last line end
  for (off_t end = size; end > 0 && keep == 0;) {
    const off_t start = std::max<off_t>(0, end - static_cast<off_t>(sizeof chunk));
    const ssize_t n = ::pread(fd_, chunk, static_cast<size_t>(end - start), start);
    if (n != end - start) return;  // unreadable: appending is still better than losing events
    for (ssize_t i = n; i-- > 0;)
      if (chunk[i] == '\n') {
        keep = start + i + 1;
        break;
      }
    if (keep == size) return;  // a whole last line
    end = start;
  }
  const std::string where = "Analytics file '" + path_.string() + "'";
  const std::string torn = std::to_string(size - keep) + " bytes at byte " + std::to_string(keep);
  if (::ftruncate(fd_, keep) != 0) {
    eng::Log::Error(where + " ends in a torn line (" + torn + ") that cannot be cut off: " + std::strerror(errno));
    return;
  }
  eng::Log::Error(where + " ended in a torn line (" + torn +
                  ", an event cut short when a run was stopped while writing); it is cut off.");
}

}  // namespace sdk
