// The persistent key-value preference store: integers and strings under string keys, each read
// with a default. A key holds one type; reading it as the other type gives the default.
//
// Every write goes to disk at once and atomically: the whole store is written to a temporary
// file in the same folder, flushed to disk, renamed over the store, and the folder is flushed, so
// a crash at any moment leaves either the old or the new store. A damaged store (not JSON, not an
// object of integers and strings) is moved aside under a free name such as prefs.json.damaged-1,
// never deleted; the error names the file and the place, and the defaults apply.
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

class PrefStore {
 public:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // An empty store kept in memory only.
  PrefStore() = default;
  // The store in the file at `path`; a missing file is an empty store, made on the first write.
  explicit PrefStore(std::filesystem::path path);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Empty for a store kept in memory.
  const std::filesystem::path& path() const { return path_; }

 private:
  void Load();
  void MoveAside(const std::string& problem);
  void Put(std::string_view key, Value value);
  void Save() const;

  std::filesystem::path path_;
  bool saving_ = false;  // off for a memory store, and for a file that could not be read or moved aside
  Values values_;
};

class Prefs {
 public:
  // Opens the store at `path`; it serves every call below until the next Open or Close.
  static PrefStore& Open(const std::filesystem::path& path);
  // Goes back to an empty store kept in memory.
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

 private:
  static std::unique_ptr<PrefStore>& Slot();
};

}  // namespace eng
