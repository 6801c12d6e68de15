// Readers of the plain field types: booleans, strings, vectors, rotations (Euler degrees) and
// colours ([r, g, b], [r, g, b, a], "#rrggbb", "#rrggbbaa").
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/data/Registry.h"

namespace eng::data {

namespace {

// Reads a list of exactly `count` numbers.
bool ReadNumbers(const Json& j, float* out, size_t count, ReadContext& ctx, const char* shape) {
  bool ok = j.is_array() && j.size() == count;
  // `ok` is tested first, so elements are indexed only when the value is an array of the right
  // length.
  for (size_t i = 0; ok && i < count; ++i) ok = j[i].is_number();
  if (!ok) {
    ctx.Error(std::string("expected ") + shape);
    return false;
  }
  // All numbers are checked as doubles before any is narrowed, so a failure leaves `out`
  // untouched.
  for (size_t i = 0; i < count; ++i)
    if (!FitsFloat(j[i].get<double>())) {
      ctx.Error("the number " + j[i].dump() + " is out of range");
      return false;
    }
  for (size_t i = 0; i < count; ++i) out[i] = j[i].get<float>();
  return true;
}

// Returns false without reporting; the caller adds the error. "#ff8000" has 7 characters, so i
// runs 0 to 2 and gives 255, 128 and 0, which become 1, about 0.502 and 0; alpha keeps its 1. Nine
// characters fill the fourth channel as well.
bool ReadHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const char* first = text.data() + 1 + i * 2;
    unsigned value = 0;
    auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // from_chars stops quietly at the first character that is not a hex digit, so "fg" parses as
    // 15; comparing the end pointer catches this.
    if (error != std::errc() || end != first + 2) return false;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

bool WithinLimits(double value, FieldLimits limits, ReadContext& ctx) {
  // Both bounds are inclusive. Written as a positive test, so NaN, which fails every comparison,
  // is rejected too.
  if (value >= limits.min && value <= limits.max) return true;
  ctx.Error("the value " + NumberText(value) + " is outside " + NumberText(limits.min) + " to " +
            NumberText(limits.max));
  return false;
}

bool WithinLimits(const Vec3& value, FieldLimits limits, ReadContext& ctx) {
  // Stops at the first component out of range, so a vector adds at most one error.
  return WithinLimits(value.x, limits, ctx) && WithinLimits(value.y, limits, ctx) &&
         WithinLimits(value.z, limits, ctx);
}

bool FieldCodec<bool>::Read(const Json& j, bool& out, ReadContext& ctx) {
  // Nothing is converted: 0, 1 and "true" are errors.
  if (!j.is_boolean()) {
    ctx.Error("expected true or false");
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& out, ReadContext& ctx) {
  if (!j.is_string()) {
    ctx.Error("expected a string");
    return false;
  }
  // Copies straight from the stored string; get_ref throws on another type, which the check above
  // rules out.
  out = j.get_ref<const std::string&>();
  return true;
}

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& out, ReadContext& ctx) {
  float v[2];
  if (!ReadNumbers(j, v, 2, ctx, "[x, y]")) return false;
  out = {v[0], v[1]};
  return true;
}

bool FieldCodec<Vec3>::Read(const Json& j, Vec3& out, ReadContext& ctx) {
  float v[3];
  if (!ReadNumbers(j, v, 3, ctx, "[x, y, z]")) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool FieldCodec<Quat>::Read(const Json& j, Quat& out, ReadContext& ctx) {
  float v[3];
  // Exactly three angles are taken, so a four-number quaternion is refused.
  if (!ReadNumbers(j, v, 3, ctx, "Euler angles in degrees [x, y, z]")) return false;
  out = Quat::Euler(v[0], v[1], v[2]);
  return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    if (ReadHexColor(j.get_ref<const std::string&>(), out)) return true;
    ctx.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return false;
  }
  // Alpha starts at 1 and stays so for a three-number list: [1, 0, 0] becomes opaque red.
  float v[4] = {1, 1, 1, 1};
  // Anything but a list of three is measured against four, so a list of five or a non-list fails
  // in ReadNumbers with the message naming all the accepted forms.
  size_t count = j.is_array() && j.size() == 3 ? 3 : 4;
  if (!ReadNumbers(j, v, count, ctx, "a colour [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\"")) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace eng::data
