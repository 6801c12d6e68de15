// A small, fast reader of JSON text for data files. It walks the text once: the structure of a
// file (objects, keys, lists) is stepped through in place, and nlohmann::json values are built
// only where the caller asks for one (component fields, settings), so a big scene never becomes
// a tree of maps first. Numbers follow nlohmann's typing (whole numbers unsigned unless
// negative, else double); strings are checked to be UTF-8.
//
// Syntax errors throw JsonSyntaxError with the byte offset of the fault. A UTF-8 byte-order mark
// at the start is skipped, as editors on some systems write one. A string (a key, a name, a text)
// longer than kMaxStringBytes is an error: no real file needs one, and a huge one would be copied
// into every error text and path that names it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/ReadContext.h"

namespace eng::data {

inline constexpr size_t kMaxStringBytes = 4096;

struct JsonSyntaxError {
  size_t offset;
  std::string message;
};

// "line:column" (both from 1) of a byte offset in `text`.
std::string LineColumn(std::string_view text, size_t offset);

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text), pos_(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

  // The first character of the next value, after white space; 0 at the end of the text.
  char Peek();

  // Walking objects and lists: Begin... takes the opening bracket that Peek showed; Next...
  // steps over the separators, and returns false once it has taken the closing bracket.
  void BeginObject();
  bool NextKey(std::string& key);
  void BeginArray();
  bool NextElement();

  // The next value, whatever it is.
  void ReadValue(Json& out);
  // The next value when it is a list of exactly `count` numbers; else false, and nothing is read.
  bool TryReadFloats(float* out, size_t count);
  // The next value, known (from Peek) to be a string.
  void ReadString(std::string& out);
  // Only white space may follow.
  void ExpectEnd();

 private:
  [[noreturn]] void Fail(size_t at, std::string message) const;
  [[noreturn]] void Fail(std::string message) const { Fail(pos_, std::move(message)); }
  void SkipSpace();
  bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  void Enter();
  void Leave() { open_.pop_back(); }
  void ReadObject(Json& out);
  void ReadArray(Json& out);
  void ReadNumber(Json& out);
  void ReadWord(std::string_view word, Json value, Json& out);
  void ReadEscapedRest(std::string& out, size_t start);
  void CheckStringLength(size_t start, size_t length) const;
  void ReadEscape(std::string& out);
  unsigned ReadHex4();
  size_t CheckedUtf8Length() const;
  void SkipDigits();

  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

  std::string_view text_;
  size_t pos_;
  std::vector<bool> open_;  // per open object or list: true until its first element
};

}  // namespace eng::data
