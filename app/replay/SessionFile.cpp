// Session lines to and from JSON: the start, the frames with their input events, the checkpoints.
#include "app/replay/SessionFile.h"

#include <array>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/RegularFile.h"

namespace app::replay {

namespace {

using Json = nlohmann::json;
using Type = eng::InputEvent::Type;

// A long session of mouse play is some megabytes an hour.
constexpr size_t kMaxSessionBytes = size_t{256} << 20;

constexpr std::array<std::pair<Type, const char*>, 13> kTypeNames{{
    {Type::PointerDown, "PointerDown"}, {Type::PointerMove, "PointerMove"}, {Type::PointerUp, "PointerUp"},
    {Type::TouchBegin, "TouchBegin"},   {Type::TouchMove, "TouchMove"},     {Type::TouchEnd, "TouchEnd"},
    {Type::TouchCancel, "TouchCancel"}, {Type::KeyDown, "KeyDown"},         {Type::KeyUp, "KeyUp"},
    {Type::Stick, "Stick"},             {Type::PadMove, "PadMove"},         {Type::PadLook, "PadLook"},
    {Type::ReleaseAll, "ReleaseAll"},
}};

// A fault of one line, thrown up to ReadSession, which names the file and the line.
struct LineFault {
  std::string message;
};

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string Unhex(const std::string& text) {
  auto value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw LineFault{"a data file's bytes are not hex digits"};
  };
  if (text.size() % 2) throw LineFault{"a data file's bytes are not hex digits"};
  std::string out(text.size() / 2, '\0');
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(value(text[2 * i]) * 16 + value(text[2 * i + 1]));
  return out;
}

const char* TypeName(Type type) {
  for (auto [known, text] : kTypeNames)
    if (known == type) return text;
  return "";
}

// Reads `key` of `object` as T, or fails naming it.
template <class T>
T Get(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) throw LineFault{std::string("no \"") + key + "\""};
  try {
    return it->get<T>();
  } catch (const Json::exception&) {
    throw LineFault{std::string("\"") + key + "\" holds " + it->dump() + ", which is not what it should be"};
  }
}

eng::Key KeyNamed(const std::string& name) {
  for (int k = 0; k < eng::kKeyCount; ++k)
    if (eng::KeyName(static_cast<eng::Key>(k)) == name) return static_cast<eng::Key>(k);
  throw LineFault{"no key '" + name + "'"};
}

eng::InputEvent EventFrom(const Json& j) {
  if (!j.is_array() || j.size() != 5 || !j[0].is_string() || !j[1].is_number_integer() || !j[2].is_number() ||
      !j[3].is_number() || !j[4].is_string())
    throw LineFault{"an input event is [type, finger, x, y, key], not " + j.dump()};
  const std::string name = j[0].get<std::string>();
  for (auto [type, text] : kTypeNames)
    if (name == text)
      return {type, {j[2].get<float>(), j[3].get<float>()}, j[1].get<int>(), KeyNamed(j[4].get<std::string>())};
  throw LineFault{"no input event '" + name + "'"};
}

std::pair<int, int> SizeFrom(const Json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer() || j[0] < 1 || j[1] < 1)
    throw LineFault{"a size is [width, height] in pixels, not " + j.dump()};
  return {j[0].get<int>(), j[1].get<int>()};
}

SessionStart StartFrom(const Json& j) {
  if (!j.is_object() || !j.contains("session")) throw LineFault{"this is not a recorded session"};
  const int format = Get<int>(j, "session");
  if (format > kSessionFormat)
    throw LineFault{"the session was recorded by a newer version of the game (" + Get<std::string>(j, "program") +
                    ", format " + std::to_string(format) + "); this one reads format " +
                    std::to_string(kSessionFormat)};
  if (format < 1) throw LineFault{"\"session\" holds " + std::to_string(format) + ", which is no format"};
  SessionStart s;
  s.program = Get<std::string>(j, "program");
  s.seed = Get<uint64_t>(j, "seed");
  if (j.contains("level")) {
    const int level = Get<int>(j, "level");
    if (level < 0) throw LineFault{"\"level\" holds " + std::to_string(level) + ", which is no level index"};
    s.levelIndex = level;
  }
  s.levelName = Get<std::string>(j, "levelName");
  s.scene = Get<std::string>(j, "scene");
  s.adServices = Get<std::string>(j, "adServices");
  std::tie(s.width, s.height) = SizeFrom(Get<Json>(j, "size"));
  s.mouseIsFinger = Get<bool>(j, "mouseIsFinger");
  for (auto& [name, bytes] : Get<Json::object_t>(j, "files")) {
    if (name.empty() || name.find('/') != std::string::npos || name.starts_with("."))
      throw LineFault{"a data file may not be named '" + name + "'"};
    if (!bytes.is_string()) throw LineFault{"data file '" + name + "' is not a text of hex digits"};
    s.files[name] = Unhex(bytes.get<std::string>());
  }
  return s;
}

SessionFrame FrameFrom(const Json& j) {
  SessionFrame f;
  f.frame = Get<int64_t>(j, "f");
  if (j.contains("dt")) {
    const float step = Get<float>(j, "dt");
    if (!(step >= 0 && step <= 1)) throw LineFault{"a frame's step is 0 to 1 second, not " + j["dt"].dump()};
    f.step = step;
  }
  if (j.contains("size")) f.size = SizeFrom(j["size"]);
  if (j.contains("in"))
    for (const Json& e : Get<Json::array_t>(j, "in")) f.events.push_back(EventFrom(e));
  return f;
}

Checkpoint CheckpointFrom(const Json& j, const char* key) {
  return {Get<int64_t>(j, key), Get<double>(j, "t"), Get<std::string>(j, "digest")};
}

// Frames count from 1 and go forward: a frame line comes after every line of earlier frames, a
// checkpoint after its frame's line.
void InOrder(int64_t frame, int64_t& last, bool after) {
  if (frame < 1) throw LineFault{"frames count from 1, not " + std::to_string(frame)};
  if (frame < last || (after && frame == last))
    throw LineFault{"frame " + std::to_string(frame) + " comes after frame " + std::to_string(last)};
  last = frame;
}

// Adds one line after the start to `session`; true for the end line.
bool ReadLine(const Json& j, Session& session, int64_t& last) {
  if (!j.is_object()) throw LineFault{"expected an object"};
  if (j.contains("f")) {
    session.frames.push_back(FrameFrom(j));
    InOrder(session.frames.back().frame, last, true);
    return false;
  }
  if (j.contains("check")) {
    session.checkpoints.push_back(CheckpointFrom(j, "check"));
    InOrder(session.checkpoints.back().frame, last, false);
    return false;
  }
  if (j.contains("end")) {
    session.end = CheckpointFrom(j, "end");
    InOrder(session.end.frame, last, false);
    return true;
  }
  throw LineFault{"expected a frame, a checkpoint or the end"};
}

Json Parsed(const std::string& line) {
  try {
    return Json::parse(line);
  } catch (const Json::exception& e) {
    std::string what = e.what();
    throw LineFault{"not JSON (" + what.substr(what.find(']') + 2) + ")"};
  }
}

}  // namespace

bool SessionWriter::Open(const std::filesystem::path& path, const SessionStart& start, std::string& error) {
  if (!file_.Open(path, error)) return false;
  Json files = Json::object();
  for (auto& [name, bytes] : start.files) files[name] = Hex(bytes);
  Json j = {{"session", kSessionFormat}, {"program", start.program}, {"seed", start.seed},
            {"levelName", start.levelName}, {"scene", start.scene}, {"adServices", start.adServices},
            {"size", {start.width, start.height}}, {"mouseIsFinger", start.mouseIsFinger}, {"files", files}};
  if (start.levelIndex) j["level"] = *start.levelIndex;
  Line(j.dump(-1, ' ', false, Json::error_handler_t::replace));
  return true;
}

// By hand rather than through a JSON value: a frame line is written every frame of play.
void SessionWriter::Write(const SessionFrame& frame) {
  std::string& out = line_;
  auto number = [&out](auto value) {
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  };
  out.assign("{\"f\":");
  number(frame.frame);
  if (frame.step) {
    out += ",\"dt\":";
    number(*frame.step);
  }
  if (frame.size) {
    out += ",\"size\":[";
    number(frame.size->first);
    out += ',';
    number(frame.size->second);
    out += ']';
  }
  if (!frame.events.empty()) {
    out += ",\"in\":[";
    for (const eng::InputEvent& e : frame.events) {
      out += &e == frame.events.data() ? "[\"" : ",[\"";
      out += TypeName(e.type);
      out += "\",";
      number(e.fingerId);
      out += ',';
      number(e.position.x);
      out += ',';
      number(e.position.y);
      out += ",\"";
      out += eng::KeyName(e.key);
      out += "\"]";
    }
    out += ']';
  }
  out += '}';
  Line(out);
}

void SessionWriter::WriteCheckpoint(const Checkpoint& c) {
  char text[160];
  std::snprintf(text, sizeof text, "{\"check\":%lld,\"t\":%.17g,\"digest\":\"%s\"}", static_cast<long long>(c.frame),
                c.time, c.digest.c_str());
  Line(text);
}

void SessionWriter::WriteEnd(const Checkpoint& c) {
  Line(Json{{"end", c.frame}, {"t", c.time}, {"digest", c.digest}}.dump());
  file_.Close();
}

void SessionWriter::Line(std::string_view text) {
  file_.Append(text);
  file_.Append("\n");
}

std::optional<Session> ReadSession(const std::filesystem::path& path, std::string& error) {
  std::string text;
  eng::FileReadResult read = eng::ReadRegularFile(path, text, kMaxSessionBytes);
  if (!read.ok) {
    error = path.string() + ": the session cannot be read: " + read.error;
    return std::nullopt;
  }
  text.erase(text.find_last_not_of('\0') + 1);  // the zero tail of a recording the game never closed
  Session session;
  std::istringstream lines(text);
  std::string line;
  size_t number = 0;
  try {
    bool ended = false;
    int64_t last = 0;
    while (std::getline(lines, line)) {
      ++number;
      if (ended) throw LineFault{"nothing may follow the end"};
      if (number == 1) session.start = StartFrom(Parsed(line));
      else ended = ReadLine(Parsed(line), session, last);
    }
    if (number == 0) throw LineFault{"the file is empty"};
    if (!ended) {
      ++number;
      throw LineFault{"the session is cut short: it has no end line"};
    }
  } catch (const LineFault& fault) {
    error = path.string() + ": line " + std::to_string(number) + ": " + fault.message;
    return std::nullopt;
  }
  return session;
}

}  // namespace app::replay
