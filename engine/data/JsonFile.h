// Reading a small JSON file (configuration, settings) whole, with an error text that names the
// file and the line and column of a syntax fault.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/ReadContext.h"

namespace eng::data {

// The parsed document, or nothing with `error` set ("file: line:column: what").
std::optional<Json> LoadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace eng::data
