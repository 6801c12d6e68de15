// Logging at information and error level. Messages go to every attached sink; the texts
// themselves are the game's own and are passed through unchanged.
#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void ClearSinks();

 private:
  static std::mutex& Mutex();
  static std::vector<std::shared_ptr<LogSink>>& Sinks();
};

// "[info] text" / "[error] text" on standard error.
class StderrLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override;
};

// Appends lines to a file; opened once, flushed after each line so a crash keeps the tail. Only
// a regular file is opened; `openError` says why not.
class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& openError() const { return openError_; }
  void Write(LogLevel level, std::string_view message) override;

 private:
  std::string openError_;
  std::FILE* file_ = nullptr;
};

struct LogEntry {
  LogLevel level;
  std::string message;
};

// Keeps every message in memory for tests; attaches itself for its lifetime.
class CaptureLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view message) override;
  std::vector<LogEntry> Entries() const;
  int Count(LogLevel level, std::string_view message) const;
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

// Attaches a capture sink for one scope.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  CaptureLogSink& operator*() { return *sink_; }
  CaptureLogSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<CaptureLogSink> sink_;
};

const char* LevelName(LogLevel level);

}  // namespace eng
