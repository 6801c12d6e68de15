#include "engine/data/JsonFile.h"

#include <type_traits>
#include <vector>

#include "engine/core/RegularFile.h"
#include "engine/data/JsonReader.h"

namespace eng::data {

namespace {

// Builds the document like nlohmann's own parser, but keeps the key path and the place of the
// first fault instead of throwing, so a number out of range is reported where it is.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;
  explicit DocumentBuilder(Json& out) : Base(out, false) {}

  bool start_object(size_t n) {
    path_.emplace_back();
    return Base::start_object(n);
  }
  bool end_object() {
    path_.pop_back();
    return Base::end_object();
  }
  bool start_array(size_t n) {
    path_.emplace_back("[]");
    return Base::start_array(n);
  }
  bool end_array() {
    path_.pop_back();
    return Base::end_array();
  }
  bool key(std::string& name) {
    path_.back() = name;
    return Base::key(name);
  }
  template <class Exception>
  bool parse_error(size_t position, const std::string&, const Exception& e) {
    position_ = position;
    // A value out of range is the one the path names; a syntax fault may lie after it.
    valueFault_ = std::is_same_v<Exception, nlohmann::detail::out_of_range>;
    std::string what = e.what();
    // The library's text reads "[json.exception.<kind>] <where>: <what>" or "[...] <what>".
    size_t detail = what.find(": ", what.find("column"));
    message_ = detail != std::string::npos ? what.substr(detail + 2) : what.substr(what.find(']') + 2);
    return false;
  }

  size_t position() const { return position_; }
  const std::string& message() const { return message_; }
  // "admob.banner.loadDelay" for a value that could not be read, else empty.
  std::string Path() const {
    std::string out;
    if (!valueFault_) return out;
    for (const std::string& part : path_) {
      if (part.empty()) continue;
      if (part == "[]") out += part;
      else out += (out.empty() ? "" : ".") + part;
    }
    return out;
  }

 private:
  std::vector<std::string> path_;
  size_t position_ = 0;
  bool valueFault_ = false;
  std::string message_;
};

}  // namespace

std::optional<Json> ParseJsonText(const std::string& text, const std::string& label, std::string& error) {
  // A NUL would end nlohmann's input early and hide what follows it.
  if (size_t nul = text.find('\0'); nul != std::string::npos) {
    error = label + ": " + LineColumn(text, nul) + ": a NUL character";
    return std::nullopt;
  }
  Json doc;
  DocumentBuilder builder(doc);
  if (Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, /*ignore_comments=*/true))
    return doc;
  std::string path = builder.Path();
  error = label + ": " + LineColumn(text, builder.position() > 0 ? builder.position() - 1 : 0) + ": " +
          (path.empty() ? "" : path + ": ") + builder.message();
  return std::nullopt;
}

std::optional<Json> LoadJsonFile(const std::filesystem::path& file, std::string& error, bool* missing) {
  std::string text;
  FileReadResult read = ReadRegularFile(file, text);
  if (missing) *missing = read.missing;
  if (!read.ok) {
    error = file.string() + ": cannot be read: " + read.error;
    return std::nullopt;
  }
  return ParseJsonText(text, file.string(), error);
}

}  // namespace eng::data
