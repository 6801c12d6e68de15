// The JSON reader: white space, separators, strings with escapes and UTF-8 checks, numbers.
#include "engine/data/JsonReader.h"

#include <charconv>
#include <cstdint>

namespace eng::data {

namespace {

// Reads JSON in one forward pass. A caller peeks at the next value, then either steps through it
// with NextKey or NextElement, or has ReadValue build it whole. Both ways share one position and
// one stack of open brackets, so each value must be consumed before the next step is asked for. A
// fault throws from wherever it is found and leaves the position midway, so reading cannot go on
// after it.
constexpr size_t kMaxNesting = 512;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Puts the low six bits in each trailing byte and the rest in the lead byte: U+1F600 becomes F0 9F
// 98 80. Surrogates must be joined beforehand, as ReadEscape does, or they would come out as
// invalid UTF-8.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string LineColumn(std::string_view text, size_t offset) {
  // An offset past the end counts as the end. In "ab", newline, "cd", offset 4 has its line start
  // at 3 and gives 2:2. Columns count bytes, not characters.
  size_t at = std::min(offset, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

void JsonReader::Fail(size_t at, std::string message) const { throw JsonSyntaxError{at, std::move(message)}; }

void JsonReader::SkipSpace() {
  while (pos_ < text_.size()) {
    char c = text_[pos_];
    // Just the four JSON white space characters pass, so a comment in a data file is a syntax
    // fault.
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
    ++pos_;
  }
}

char JsonReader::Peek() {
  SkipSpace();
  // A NUL in the text gives the same result as the end, so ReadValue compares pos_ with the size
  // to tell them apart.
  return pos_ < text_.size() ? text_[pos_] : '\0';
}

void JsonReader::Enter() {
  // Every nested object and list passes through here, so this also bounds the recursion of
  // ReadValue.
  if (open_.size() >= kMaxNesting) Fail("lists and objects are nested too deeply");
  // Steps over the bracket unchecked; the caller must have seen it with Peek, which also leaves
  // pos_ on it.
  ++pos_;
  open_.push_back(true);
}

void JsonReader::BeginObject() { Enter(); }
void JsonReader::BeginArray() { Enter(); }

bool JsonReader::NextKey(std::string& key) {
  SkipSpace();
  if (At('}')) {
    ++pos_;
    Leave();
    return false;
  }
  // The flag is still true before the first key, where no comma may stand; after that each key
  // needs one.
  if (!open_.back()) {
    if (!At(','))
      Fail(pos_ < text_.size() ? "expected ',' or '}'" : "unexpected end of the file; expected '}'");
    ++pos_;
  }
  open_.back() = false;
  // A closing brace straight after a comma ends up here, so {"a":1,} is refused.
  if (Peek() != '"') Fail(pos_ < text_.size() ? "expected a key in quotes" : "unexpected end of the file");
  ReadString(key);
  SkipSpace();
  if (!At(':')) Fail("expected ':' after the key");
  ++pos_;
  return true;
}

bool JsonReader::NextElement() {
  SkipSpace();
  if (At(']')) {
    ++pos_;
    Leave();
    return false;
  }
  if (!open_.back()) {
    if (!At(','))
      Fail(pos_ < text_.size() ? "expected ',' or ']'" : "unexpected end of the file; expected ']'");
    ++pos_;
  }
  // After a trailing comma this still returns true; the caller's read of the value then meets the
  // bracket and fails.
  open_.back() = false;
  return true;
}

void JsonReader::ExpectEnd() {
  SkipSpace();
  if (pos_ < text_.size()) Fail("expected the end of the file");
}

void JsonReader::ReadValue(Json& out) {
  switch (Peek()) {
    case '{':
      return ReadObject(out);
    case '[':
      return ReadArray(out);
    case 't':
      return ReadWord("true", true, out);
    case 'f':
      return ReadWord("false", false, out);
    case 'n':
      return ReadWord("null", nullptr, out);
    case '"': {
      std::string text;
      ReadString(text);
      out = std::move(text);
      return;
    }
    case '\0':
      if (pos_ >= text_.size()) Fail("unexpected end of the file; expected a value");
      break;
    default:
      if (IsDigit(text_[pos_]) || text_[pos_] == '-') return ReadNumber(out);
  }
  Fail("expected a value");
}

// A fast path that can be abandoned: on a mismatch the position and the bracket stack are put
// back, so the caller can read the same value again by other means. By then out may hold some
// numbers, so pass a scratch array. A syntax fault still throws.
bool JsonReader::TryReadFloats(float* out, size_t count) {
  if (Peek() != '[') return false;
  size_t mark = pos_;
  size_t depth = open_.size();
  BeginArray();
  size_t read = 0;
  Json number;
  while (NextElement()) {
    char c = Peek();
    if (read == count || !(IsDigit(c) || c == '-')) break;
    ReadNumber(number);
    if (!FitsFloat(number.get<double>())) break;  // the field reader reports it with its place
    out[read++] = number.get<float>();
  }
  // The stack is back at its old depth only if the closing bracket was taken. With count 3,
  // [1,2,3,4] stops at the 4 with read == 3 but the list still open, and so is rejected.
  if (read == count && open_.size() == depth) return true;
  pos_ = mark;
  open_.resize(depth);
  return false;
}

void JsonReader::ReadObject(Json& out) {
  out = Json::object();
  BeginObject();
  std::string key;
  while (NextKey(key)) ReadValue(out[key]);
}

void JsonReader::ReadArray(Json& out) {
  out = Json::array();
  BeginArray();
  while (NextElement()) {
    // The element is added first and filled in place; nested reads touch only that element, so the
    // reference to it stays valid.
    out.push_back(nullptr);
    ReadValue(out.back());
  }
}

void JsonReader::ReadWord(std::string_view word, Json value, Json& out) {
  // Compares only the word's own length, so "truex" passes here and fails at the next separator.
  if (text_.substr(pos_, word.size()) != word) Fail("expected a value");
  pos_ += word.size();
  out = std::move(value);
}

void JsonReader::SkipDigits() {
  if (pos_ >= text_.size() || !IsDigit(text_[pos_])) Fail("expected a digit");
  while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
}

void JsonReader::ReadNumber(Json& out) {
  size_t start = pos_;
  bool negative = At('-');
  if (negative) ++pos_;
  // A leading zero stands alone: 012 is read as 0, and the 1 then fails where a separator or the
  // end is expected.
  if (At('0')) ++pos_;
  else SkipDigits();
  bool whole = true;
  if (At('.')) {
    whole = false;
    ++pos_;
    SkipDigits();
  }
  if (At('e') || At('E')) {
    whole = false;
    ++pos_;
    if (At('+') || At('-')) ++pos_;
    SkipDigits();
  }
  const char* first = text_.data() + start;
  const char* last = text_.data() + pos_;
  // Whole numbers too large for 64 bits become doubles, as nlohmann reads them.
  int64_t signedValue = 0;
  uint64_t unsignedValue = 0;
  // The type follows the spelling: -7 is signed, 7 unsigned and 7.0 a double. 18446744073709551616
  // is one past the unsigned range and falls through to the double below.
  if (whole && negative && std::from_chars(first, last, signedValue).ec == std::errc()) {
    out = signedValue;
    return;
  }
  if (whole && !negative && std::from_chars(first, last, unsignedValue).ec == std::errc()) {
    out = unsignedValue;
    return;
  }
  double value = 0;
  // The syntax was checked above, so what fails here is the size, as with 1e999; the error points
  // at the number's start.
  if (std::from_chars(first, last, value).ec != std::errc()) Fail(start, "the number is out of range");
  out = value;
}

void JsonReader::ReadString(std::string& out) {
  ++pos_;  // the opening quote
  size_t start = pos_;
  while (pos_ < text_.size()) {
    auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"' || c == '\\') {
      CheckStringLength(start, pos_ - start);
      out.assign(text_.data() + start, pos_ - start);
      if (c == '\\') return ReadEscapedRest(out, start);
      ++pos_;
      return;
    }
    if (c < 0x20) Fail("control character in a string");
    pos_ += c < 0x80 ? 1 : CheckedUtf8Length();
  }
  Fail("unexpected end of the file in a string");
}

void JsonReader::CheckStringLength(size_t start, size_t length) const {
  if (length > kMaxStringBytes)
    Fail(start - 1, "a string longer than " + std::to_string(kMaxStringBytes) + " bytes (names and texts are shorter)");
}

void JsonReader::ReadEscapedRest(std::string& out, size_t start) {
  while (pos_ < text_.size()) {
    auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      CheckStringLength(start, out.size());
      ++pos_;
      return;
    }
    if (c == '\\') {
      ReadEscape(out);
      continue;
    }
    if (c < 0x20) Fail("control character in a string");
    size_t length = c < 0x80 ? 1 : CheckedUtf8Length();
    out.append(text_.data() + pos_, length);
    pos_ += length;
  }
  Fail("unexpected end of the file in a string");
}

void JsonReader::ReadEscape(std::string& out) {
  // Keeps the place of the backslash, so that errors about the escape point to its start.
  size_t start = pos_++;
  char c = pos_ < text_.size() ? text_[pos_++] : '\0';
  switch (c) {
    case '"':
      out += '"';
      return;
    case '\\':
      out += '\\';
      return;
    case '/':
      out += '/';
      return;
    case 'b':
      out += '\b';
      return;
    case 'f':
      out += '\f';
      return;
    case 'n':
      out += '\n';
      return;
    case 'r':
      out += '\r';
      return;
    case 't':
      out += '\t';
      return;
    case 'u':
      break;
    default:
      Fail(start, "invalid escape in a string");
  }
  unsigned code = ReadHex4();
  if (code >= 0xDC00 && code <= 0xDFFF) Fail(start, "invalid \\u escape: a lone low surrogate");
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (text_.substr(pos_, 2) != "\\u") Fail(start, "invalid \\u escape: a high surrogate without its pair");
    pos_ += 2;
    unsigned low = ReadHex4();
    if (low < 0xDC00 || low > 0xDFFF) Fail(start, "invalid \\u escape: a high surrogate without its pair");
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(out, code);
}

unsigned JsonReader::ReadHex4() {
  unsigned code = 0;
  for (int i = 0; i < 4; ++i) {
    int digit = pos_ < text_.size() ? HexValue(text_[pos_]) : -1;
    if (digit < 0) Fail("invalid \\u escape: expected four hex digits");
    code = code * 16 + static_cast<unsigned>(digit);
    ++pos_;
  }
  return code;
}

// The length of the UTF-8 sequence at pos_ (its first byte is not ASCII), or a failure.
size_t JsonReader::CheckedUtf8Length() const {
  // Bytes past the end read as 0, which lies outside every accepted range, so a cut-off sequence
  // fails without reading beyond the text.
  auto byte = [&](size_t i) {
    return pos_ + i < text_.size() ? static_cast<unsigned char>(text_[pos_ + i]) : 0u;
  };
  unsigned lead = byte(0);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  bool ok = length > 0 && byte(1) >= low && byte(1) <= high;
  for (size_t i = 2; ok && i < length; ++i) ok = byte(i) >= 0x80 && byte(i) <= 0xBF;
  if (!ok) Fail("invalid UTF-8 in a string");
  return length;
}

}  // namespace eng::data
