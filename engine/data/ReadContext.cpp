// The place in a data file that error texts name: a JSON path such as /objects/3/speed.
#include "engine/data/ReadContext.h"

namespace eng::data {

std::string ReadContext::place() const {
  if (path_.empty()) return "/";
  size_t size = 0;
  for (auto& segment : path_) size += segment.size() + 1;
  std::string out;
  out.reserve(size);
  for (auto& segment : path_) {
    out += '/';
    out += segment;
  }
  return out;
}

}  // namespace eng::data
