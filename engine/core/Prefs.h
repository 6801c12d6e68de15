// The persistent key-value preference store: integers and strings under string keys, each read
// with a default. A key holds one type; reading it as the other type gives the default.
//
// The values in memory are what counts; each change is written behind on a background thread
// (PrefWriter: coalesced, atomic), so a change costs the main thread no disk time and a crash at
// any moment leaves the old or a newer store. `Flush` waits for the disk; closing the store
// flushes it.
//
// A store that is not a JSON object at all, or is larger than the read cap, is moved aside under a
// free name such as prefs.json.damaged-1, never deleted, and the defaults apply. A store with some
// bad keys (a key or value that cannot be read: a number out of range, text that is not UTF-8, a
// lone surrogate; a value that is not an integer or a string, an integer outside 32 bits) keeps
// every valid key: a copy of the file is kept aside, each dropped key is logged and takes its
// default, and the store is rewritten with the keys that were valid. The errors name the file and
// the place. A value about to be replaced by one of the other type (a string "5000" where the
// game stores a number) is logged and the store as it was is kept aside first.
//
// A store opened without saving (a read-only data folder, a folder another copy of the game is
// using) reads the file but never writes, moves or copies anything.
//
// `Prefs` is the static face game code uses, over the store the program opened at start-up
// (before that, and after Close, an empty store kept in memory). Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class PrefWriter;

enum class PrefSaving { On, Off };

class PrefStore {
 public:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // An empty store kept in memory only.
  PrefStore();
  // The store in the file at `path`; a missing file is an empty store, made on the first write.
  explicit PrefStore(std::filesystem::path path, PrefSaving saving = PrefSaving::On);
  ~PrefStore();  // flushes
  PrefStore(PrefStore&&) noexcept;
  PrefStore& operator=(PrefStore&&) noexcept;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;
  // Every key, in key order.
  const Values& values() const { return values_; }

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Returns once every change so far is on disk (or its failure logged).
  void Flush();

  // Empty for a store kept in memory.
  const std::filesystem::path& path() const { return path_; }
  bool saving() const { return writer_ != nullptr; }

 private:
  void Load(PrefSaving saving);
  void MoveAside(const std::string& problem);
  void KeepValidKeys(const std::string& text, const std::string& dropped);
  void KeepAsideBeforeRetyping(const std::string& key, const Value& old);
  std::string Text() const;
  void Put(std::string_view key, Value value);
  void Save();

  std::filesystem::path path_;
  std::unique_ptr<PrefWriter> writer_;  // none while changes are not saved
  Values values_;
};

class Prefs {
 public:
  // Opens the store at `path`; it serves every call below until the next Open or Close.
  static PrefStore& Open(const std::filesystem::path& path, PrefSaving saving = PrefSaving::On);
  // Writes what is waiting and goes back to an empty store kept in memory.
  static void Close();
  static PrefStore& Current();

  static int GetInt(std::string_view key, int defaultValue = 0) {
    return Current().GetInt(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
    return Current().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Current().HasKey(key); }
  static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
  static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
  static void Flush() { Current().Flush(); }

 private:
  static std::unique_ptr<PrefStore>& Slot();
};

}  // namespace eng
