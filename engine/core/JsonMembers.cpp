// Stepping over strings and brackets to find where each member of an object starts and ends.
#include "engine/core/JsonMembers.h"

namespace eng {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Splitter {
 public:
  explicit Splitter(std::string_view text) : text_(text), pos_(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

  std::optional<std::vector<JsonMember>> Members() {
    std::vector<JsonMember> out;
    if (!Take('{')) return std::nullopt;
    for (bool first = true; !Take('}'); first = false) {
      if (!first && !Take(',')) return std::nullopt;
      SkipSpace();
      const size_t key = pos_;
      if (!At('"') || !SkipString()) return std::nullopt;
      const size_t keyEnd = pos_;
      if (!Take(':')) return std::nullopt;
      SkipSpace();
      const size_t value = pos_;
      if (!SkipValue()) return std::nullopt;
      out.push_back({key, text_.substr(key, keyEnd - key), text_.substr(value, pos_ - value)});
    }
    SkipSpace();
    if (pos_ != text_.size()) return std::nullopt;
    return out;
  }

 private:
  bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  void SkipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
      ++pos_;
  }
  bool Take(char c) {
    SkipSpace();
    if (!At(c)) return false;
    ++pos_;
    return true;
  }
  // From the opening quote to past the closing one.
  bool SkipString() {
    for (++pos_; pos_ < text_.size(); ++pos_) {
      if (text_[pos_] == '\\') ++pos_;
      else if (text_[pos_] == '"') return ++pos_, true;
    }
    return false;
  }
  // A list or object to its closing bracket, anything else to the next separator.
  bool SkipValue() {
    if (At('"')) return SkipString();
    if (!At('{') && !At('[')) {
      const size_t start = pos_;
      while (pos_ < text_.size() && std::string_view(",}] \n\r\t").find(text_[pos_]) == std::string_view::npos) ++pos_;
      return pos_ > start;
    }
    size_t depth = 0;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '"') {
        if (!SkipString()) return false;
        continue;
      }
      ++pos_;
      if (c == '{' || c == '[') ++depth;
      else if ((c == '}' || c == ']') && --depth == 0) return true;
    }
    return false;
  }

  std::string_view text_;
  size_t pos_;
};

}  // namespace

std::optional<std::vector<JsonMember>> SplitJsonObject(std::string_view text) { return Splitter(text).Members(); }

}  // namespace eng
