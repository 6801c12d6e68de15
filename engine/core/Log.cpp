/*
 * Hands each message to the attached sinks in the order they were added, under one mutex that also
 * guards the list of sinks. As the lock is held while sinks write, messages from several threads
 * do not mix, but a sink must not call Log from its own Write, since the mutex cannot be locked
 * twice by one thread. The capture sink has a second mutex because its readers do not go through
 * Log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/RegularFile.h"

namespace eng {

std::mutex& Log::Mutex() {
  // Built on first use, so logging also works from the initialisers of globals in other source
  // files.
  static std::mutex mutex;
  return mutex;
}

std::vector<std::shared_ptr<LogSink>>& Log::Sinks() {
  static std::vector<std::shared_ptr<LogSink>> sinks;
  return sinks;
}

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(Mutex());
  for (auto& sink : Sinks()) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(Mutex());
  Sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(Mutex());
  auto& sinks = Sinks();
  // Drops every entry with this pointer, so a sink added twice goes in one call; an unknown one
  // changes nothing.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::ClearSinks() {
  std::lock_guard lock(Mutex());
  Sinks().clear();
}

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }

void StderrLogSink::Write(LogLevel level, std::string_view message) {
  // The length is passed along because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

// openError_ is declared before file_, so it is already constructed when the open call fills it
// in.
FileLogSink::FileLogSink(const std::string& path) : file_(OpenRegularFileForAppend(path, openError_)) {}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view message) {
  if (!file_) return;
  std::fprintf(file_, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  std::fflush(file_);
}

void CaptureLogSink::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::string(message)});
}

std::vector<LogEntry> CaptureLogSink::Entries() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so callers can walk it while other threads go on logging.
  return entries_;
}

int CaptureLogSink::Count(LogLevel level, std::string_view message) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    // Counts whole-text matches only, whereas Contains accepts a part of a message.
    return e.level == level && e.message == message;
  }));
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

void CaptureLogSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureLogSink>()) { Log::AddSink(sink_); }
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace eng
