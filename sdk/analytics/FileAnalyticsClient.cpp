// The file-backed analytics stand-in: event lines, the batch and its background writer.
#include "sdk/analytics/FileAnalyticsClient.h"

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
    // Setting the flag under the mutex keeps the writer from missing the wake-up between testing
    // stopping_ and going to sleep.
    std::lock_guard lock(batchMutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
  // RunWriter returns on stopping_ without writing, so the lines recorded since its last batch are
  // written here, after the join and before the file is closed.
  WriteBatch();
  if (file_) std::fclose(file_);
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
  // Held from the swap to the flush, so a Flush that meets a background write waits for it and
  // cannot put later lines first. The lock order is fileMutex_, then batchMutex_.
  std::lock_guard fileLock(fileMutex_);
  std::vector<std::string> lines;
  {
    std::lock_guard lock(batchMutex_);
    // Taking the whole batch at once frees batchMutex_ before the slow file work, so Record does
    // not wait for the disk.
    lines.swap(batch_);
  }
  // An empty batch returns before the file is opened, so no file is created until there is an
  // event. If opening fails, the lines already taken are dropped.
  if (lines.empty() || !EnsureOpen()) return;
  for (auto& text : lines) {
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
  }
  if (std::fflush(file_) != 0)
    eng::Log::Error("Analytics file '" + path_.string() + "' could not be written: " + std::strerror(errno));
}

bool FileAnalyticsClient::EnsureOpen() {
  if (file_) return true;
  // One failed attempt is final for this client, so the error is logged once and not at every
  // interval.
  if (openFailed_) return false;
  std::string problem;
  file_ = eng::OpenRegularFileForAppend(path_, problem);
  if (file_) return true;
  openFailed_ = true;
  eng::Log::Error("Analytics file '" + path_.string() + "' cannot be opened (" + problem + "); events are dropped.");
  return false;
}

}  // namespace sdk
