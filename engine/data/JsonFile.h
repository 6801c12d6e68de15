// Reading a small JSON file (configuration, settings) whole, with an error text that names the
// file and the line and column of a syntax fault. Only a regular file of at most
// kMaxReadFileBytes is read; comments are allowed; no fault throws.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/ReadContext.h"

namespace eng::data {

// The parsed document, or nothing with `error` set ("file: line:column: what"). `missing` (when
// given) tells a file that is not there from one that cannot be read.
std::optional<Json> LoadJsonFile(const std::filesystem::path& file, std::string& error,
                                 bool* missing = nullptr);

// The same for text already read; `label` names the source in the error.
std::optional<Json> ParseJsonText(const std::string& text, const std::string& label, std::string& error);

}  // namespace eng::data
