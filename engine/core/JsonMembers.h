// The members of a JSON object found by its structure alone (quotes, brackets, separators),
// without reading any key or value, so each can then be read on its own: one value that cannot
// be read (a number out of range, a byte that is not UTF-8, a lone surrogate) costs only its own
// member. The preference store recovers key by key with it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

struct JsonMember {
  size_t offset;           // of the key's opening quote in the text
  std::string_view key;    // as written, quotes included
  std::string_view value;  // as written
};

// The members of the object `text` holds (after white space and an optional UTF-8 byte-order
// mark), in file order; nothing when the text is no object or its structure is broken.
std::optional<std::vector<JsonMember>> SplitJsonObject(std::string_view text);

}  // namespace eng
