#include "engine/data/JsonFile.h"

#include "engine/data/Assets.h"
#include "engine/data/JsonReader.h"

namespace eng::data {

std::optional<Json> LoadJsonFile(const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (!ReadTextFile(file, text)) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    size_t detail = what.find(": ", what.find("column"));
    error = file.string() + ": " + LineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
            (detail == std::string::npos ? "not valid JSON" : what.substr(detail + 2));
    return std::nullopt;
  }
}

}  // namespace eng::data
