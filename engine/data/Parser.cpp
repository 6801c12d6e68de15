// Scene and template files to plans, in one pass over the text: JSON syntax, object keys,
// component types and field names.
#include "engine/data/Parser.h"

#include <map>

#include "engine/core/RegularFile.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Resources.h"

namespace eng::data {

namespace {

// Fills a ScenePlan from the text of a scene or template. ParsePlan makes an empty plan and a
// Parser, which looks up each object key in a table of reader methods and recurses through
// ReadObjectList for children. Faults of meaning gather in the read context while parsing goes on,
// so one pass can report several; a syntax fault throws and replaces them all. The caller gets a
// plan either way and must check its errors before building from it.
constexpr int kMaxDepth = 128;
// Instances inside templates inside instances...; deeper than this is a template that contains
// itself.
constexpr int kMaxTemplateNesting = 8;
// Each thread counts its own chain of template loads, so files parsed side by side do not add to
// each other's depth.
thread_local int templateNesting = 0;
// Scene files hold about one component field per this many bytes; reserving for that spares
// the field list most of its growth.
constexpr size_t kBytesPerField = 64;

class Parser {
 public:
  Parser(ScenePlan& plan, std::string_view text) : plan_(plan), reader_(text), ctx_(plan.file) {
    // A text of 6400 bytes reserves room for 100 fields. This is only an estimate; the list still
    // grows when a file holds more.
    plan_.fields.reserve(text.size() / kBytesPerField);
  }

  void ParseScene();
  void ParseTemplate();
  std::vector<DataError>& errors() { return ctx_.errors(); }

 private:
  using KeyReader = void (Parser::*)(ObjectPlan&, int depth);
  // One row of the key table: ParseObject calls the reader and then adds the bit to the object's
  // given keys. All readers share one signature, though only ReadChildren uses the depth.
  struct Key {
    std::string_view name;
    KeyReader reader;
    uint8_t bit;  // the ObjectKey an instance may set, or 0
  };
  static const Key* FindKey(std::string_view key);

  void ParseObject(ObjectPlan& out, int depth);
  void ReadObjectList(std::vector<ObjectPlan>& out, int depth);
  void ReadName(ObjectPlan& out, int) { ReadText(out.name); }
  void ReadActive(ObjectPlan& out, int) { ReadField(out.active); }
  void ReadTag(ObjectPlan& out, int) { ReadText(out.tag); }
  void ReadLayer(ObjectPlan& out, int);
  void ReadPosition(ObjectPlan& out, int) { ReadVector(out.position); }
  void ReadRotation(ObjectPlan& out, int);
  void ReadScale(ObjectPlan& out, int) { ReadVector(out.scale); }
  void ReadComponents(ObjectPlan& out, int);
  void ReadChildren(ObjectPlan& out, int depth) { ReadObjectList(out.children, depth + 1); }
  void ReadTemplate(ObjectPlan& out, int);
  void CheckInstance(const ObjectPlan& out);
  void ReadSettings();
  void ParseComponent(uint32_t index, ObjectPlan& owner);
  const TypeInfo* FindComponentType();
  void AddComponentEntry(std::string& key, Json& value, ComponentPlan& out);

  template <class T>
  bool ReadField(T& out) {
    Json value;
    reader_.ReadValue(value);
    return FieldCodec<T>::Read(value, out, ctx_);
  }
  // Plain [x, y, z] lists skip the JSON value; anything else goes through the field reader.
  void ReadVector(Vec3& out) {
    // Read into a local array, since a failed TryReadFloats may have filled part of it. It has
    // also rewound, so ReadField sees the same value from its start.
    float v[3];
    if (reader_.TryReadFloats(v, 3)) out = {v[0], v[1], v[2]};
    else ReadField(out);
  }
  void ReadText(std::string& out) {
    if (reader_.Peek() == '"') reader_.ReadString(out);
    else ReadField(out);
  }
  // Consumes a value nobody wants, so that the reader stands at the next separator and parsing can
  // go on after an error. Its syntax is still checked.
  void Skip() {
    Json ignored;
    reader_.ReadValue(ignored);
  }
  // True when the next value opens with `bracket`; else the error `what`, and the value is skipped.
  bool Expect(char bracket, const char* what);

  ScenePlan& plan_;
  JsonReader reader_;
  ReadContext ctx_;
  std::vector<std::pair<std::string, Json>> entries_;  // the keys of the component being read
};

const Parser::Key* Parser::FindKey(std::string_view key) {
  static constexpr Key kKeys[] = {
      {"name", &Parser::ReadName, kKeyName},
      {"active", &Parser::ReadActive, kKeyActive},
      {"tag", &Parser::ReadTag, kKeyTag},
      {"layer", &Parser::ReadLayer, kKeyLayer},
      {"position", &Parser::ReadPosition, kKeyPosition},
      {"rotation", &Parser::ReadRotation, kKeyRotation},
      {"scale", &Parser::ReadScale, kKeyScale},
      {"components", &Parser::ReadComponents, 0},
      {"children", &Parser::ReadChildren, 0},
      {"template", &Parser::ReadTemplate, 0},
  };
  for (const Key& k : kKeys)
    if (k.name == key) return &k;
  return nullptr;
}

// Reports a value of the wrong kind once and steps over it. The bracket itself is not taken; the
// caller does that with BeginObject or BeginArray.
bool Parser::Expect(char bracket, const char* what) {
  if (reader_.Peek() == bracket) return true;
  ctx_.Error(what);
  Skip();
  return false;
}

void Parser::ParseScene() {
  if (Expect('{', "expected a scene {\"objects\": [...]}")) {
    reader_.BeginObject();
    std::string key;
    while (reader_.NextKey(key)) {
      // Adds the key to the place that errors report until the end of this turn of the loop.
      PlaceGuard guard(ctx_, key);
      if (key == "objects") {
        ReadObjectList(plan_.roots, 0);
      } else if (key == "settings") {
        ReadSettings();
      } else {
        ctx_.Error("unknown key '" + key + "' of a scene");
        Skip();
      }
    }
  }
  reader_.ExpectEnd();
}

void Parser::ReadSettings() {
  reader_.ReadValue(plan_.settings);
  if (plan_.settings.is_object()) return;
  ctx_.Error("expected an object of scene settings");
  // Drops the value of the wrong kind, so settings are either an object or null.
  plan_.settings = nullptr;
}

void Parser::ParseTemplate() {
  plan_.roots.resize(1);
  // The plan's name is the default; a "name" key in the file overwrites it and also sets its bit
  // in given.
  plan_.roots[0].name = plan_.name;
  ParseObject(plan_.roots[0], 0);
  reader_.ExpectEnd();
}

void Parser::ReadObjectList(std::vector<ObjectPlan>& out, int depth) {
  if (!Expect('[', "expected a list of objects")) return;
  reader_.BeginArray();
  for (size_t i = 0; reader_.NextElement(); ++i) {
    PlaceGuard guard(ctx_, std::to_string(i));
    out.emplace_back();
    // The reference to the last element stays valid during the call, because nested objects go
    // into that element's own children and not into this list.
    ParseObject(out.back(), depth);
  }
}

void Parser::ParseObject(ObjectPlan& out, int depth) {
  // A scene object at depth d lies inside 2 + 2d brackets, 258 at the limit of 128. This check
  // therefore comes well before the reader's limit of 512, which would throw and lose the other
  // errors.
  if (depth > kMaxDepth) {
    ctx_.Error("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    Skip();
    return;
  }
  if (!Expect('{', "expected an object {\"name\", \"components\", \"children\", ...}")) return;
  reader_.BeginObject();
  std::string key;
  while (reader_.NextKey(key)) {
    PlaceGuard guard(ctx_, key);
    if (const Key* known = FindKey(key)) {
      (this->*known->reader)(out, depth);
      // Records which keys the file wrote, so that a written value can be told from a default.
      out.given |= known->bit;
      continue;
    }
    ctx_.Error("unknown key '" + key + "' of an object");
    Skip();
  }
  // Waits until the closing brace because keys come in any order: "children" may stand after
  // "template".
  if (!out.templateName.empty()) CheckInstance(out);
}

void Parser::ReadTemplate(ObjectPlan& out, int) {
  ReadText(out.templateName);
  // The name has been consumed by now, so returning leaves the reader in step. With a limit of 8,
  // a template that contains itself stops here instead of recursing without end.
  if (templateNesting >= kMaxTemplateNesting) {
    ctx_.Error("templates nest deeper than " + std::to_string(kMaxTemplateNesting) +
               " levels (does '" + out.templateName + "' contain itself?)");
    return;
  }
  ++templateNesting;
  // The count is raised around the load, so that a template parsed within it on this thread sees
  // one more level.
  Template instance = Resources::Load(out.templateName);
  --templateNesting;
  if (instance) out.instanceOf = instance.sharedPlan();
  else ctx_.Error("no template '" + out.templateName + "' (missing or broken)");
}

// An instance takes its components and children from its template.
void Parser::CheckInstance(const ObjectPlan& out) {
  if (!out.components.empty() || !out.children.empty())
    ctx_.Error("an instance of '" + out.templateName +
               "' sets only name, active, tag, layer, position, rotation and scale");
}

void Parser::ReadRotation(ObjectPlan& out, int) {
  float v[3];
  if (reader_.TryReadFloats(v, 3)) out.rotation = Quat::Euler(v[0], v[1], v[2]);
  else ReadField(out.rotation);
}

void Parser::ReadLayer(ObjectPlan& out, int) {
  int layer = 0;
  // The reader has already reported a value of the wrong type; returning avoids a second error
  // about the range.
  if (!ReadField(layer)) return;
  if (layer < 0 || layer > 31) ctx_.Error("a layer is a number from 0 to 31");
  else out.layer = layer;
}

void Parser::ReadComponents(ObjectPlan& out, int) {
  if (!Expect('[', "expected a list of components")) return;
  reader_.BeginArray();
  for (uint32_t i = 0; reader_.NextElement(); ++i) {
    PlaceGuard guard(ctx_, std::to_string(i));
    ParseComponent(i, out);
  }
}

// Gathers all entries before looking at them, since "type" may come after the fields whose meaning
// depends on it. The index is the place in the file's list, which differs from the place in
// owner.components once an earlier entry has been rejected.
void Parser::ParseComponent(uint32_t index, ObjectPlan& owner) {
  if (!Expect('{', "expected a component {\"type\": ..., fields...}")) return;
  // The buffer is shared by all components to reuse its memory, which works because components do
  // not nest.
  entries_.clear();
  reader_.BeginObject();
  std::string key;
  while (reader_.NextKey(key)) {
    entries_.emplace_back(std::move(key), Json());
    reader_.ReadValue(entries_.back().second);
  }
  const TypeInfo* type = FindComponentType();
  if (!type) return;
  // A component's fields lie in one unbroken run of the plan's list. With 10 fields already there,
  // an entry with "type", "enabled" and three fields gets firstField 10 and fieldCount 3.
  ComponentPlan c{type, true, index, static_cast<uint32_t>(plan_.fields.size()), 0};
  for (auto& [name, value] : entries_) AddComponentEntry(name, value, c);
  c.fieldCount = static_cast<uint32_t>(plan_.fields.size()) - c.firstField;
  owner.components.push_back(c);
}

const TypeInfo* Parser::FindComponentType() {
  const Json* type = nullptr;
  // Runs to the end, so the last "type" counts if the key is repeated.
  for (auto& [name, value] : entries_)
    if (name == "type") type = &value;
  if (!type || !type->is_string()) {
    ctx_.Error("a component needs a \"type\" naming a registered component");
    return nullptr;
  }
  PlaceGuard guard(ctx_, "type");
  const std::string& name = type->get_ref<const std::string&>();
  const TypeInfo* info = ComponentRegistry::Global().Find(name);
  if (!info) ctx_.Error("unknown component type '" + name + "'");
  else if (!info->create) ctx_.Error("component type '" + name + "' cannot be made from data");
  // A type without a create function is known but cannot be built, so it is refused like an
  // unknown one.
  return info && info->create ? info : nullptr;
}

void Parser::AddComponentEntry(std::string& key, Json& value, ComponentPlan& out) {
  if (key == "type") return;
  PlaceGuard guard(ctx_, key);
  if (key == "enabled") {
    FieldCodec<bool>::Read(value, out.enabled, ctx_);
    return;
  }
  auto field = out.type->fields.find(key);
  if (field == out.type->fields.end()) {
    ctx_.Error("unknown field '" + key + "' of " + out.type->name);
    return;
  }
  // Stores the address of the registry's field entry, not a copy, so that entry must outlive the
  // plan.
  plan_.fields.push_back({std::move(key), &field->second, std::move(value)});
}

// The objects `object` makes when built; an instance whose template did not load makes one.
size_t ObjectsOf(const ObjectPlan& object) {
  if (object.instanceOf) return object.instanceOf->objectCount;
  size_t count = 1;
  for (const ObjectPlan& child : object.children) count += ObjectsOf(child);
  return count;
}

std::string ObjectsText(size_t count) { return std::to_string(count) + (count == 1 ? " object" : " objects"); }

struct Instances {
  std::string_view name;
  size_t count = 0;
};

void GatherInstances(const ObjectPlan& object, std::map<const ScenePlan*, Instances>& out) {
  if (object.instanceOf) {
    Instances& seen = out[object.instanceOf.get()];
    seen.name = object.templateName;
    ++seen.count;
    return;
  }
  for (const ObjectPlan& child : object.children) GatherInstances(child, out);
}

// Where most of a plan's objects come from, down the templates: "10 instances of 'Bomb/b4' (111111
// objects each), each holding 10 instances of 'Bomb/b5' (11111 objects each), each holding ...".
std::string ExpansionChain(const ScenePlan& plan) {
  std::map<const ScenePlan*, Instances> instances;
  for (const ObjectPlan& root : plan.roots) GatherInstances(root, instances);
  const ScenePlan* heaviest = nullptr;
  for (const auto& [template_, seen] : instances)
    if (!heaviest || seen.count * template_->objectCount > instances[heaviest].count * heaviest->objectCount)
      heaviest = template_;
  if (!heaviest) return "";
  const Instances& seen = instances[heaviest];
  std::string step = std::to_string(seen.count) + " instances of '" + std::string(seen.name) + "' (" +
                     ObjectsText(heaviest->objectCount) + " each)";
  std::string rest = ExpansionChain(*heaviest);
  return rest.empty() ? step : step + ", each holding " + rest;
}

std::shared_ptr<ScenePlan> EmptyPlan(PlanKind kind, std::string name, std::string file) {
  auto plan = std::make_shared<ScenePlan>();
  plan->kind = kind;
  plan->name = std::move(name);
  plan->file = std::move(file);
  return plan;
}

// A file with a syntax error reports only that, and builds nothing.
void Fail(ScenePlan& plan, std::string place, std::string message) {
  plan.roots.clear();
  plan.fields.clear();
  plan.settings = nullptr;
  plan.objectCount = 0;
  plan.errors = {{plan.file, std::move(place), std::move(message)}};
}

// So does one that expands to too many objects: building it would take the memory of the machine.
void CountObjects(ScenePlan& plan) {
  for (const ObjectPlan& root : plan.roots) plan.objectCount += ObjectsOf(root);
  if (plan.objectCount <= kMaxPlanObjects) return;
  std::string chain = ExpansionChain(plan);
  Fail(plan, "",
       "expands to " + ObjectsText(plan.objectCount) + ", more than the " +
           std::to_string(kMaxPlanObjects) + " one scene or template may make" + (chain.empty() ? "" : ": " + chain));
}

}  // namespace

std::shared_ptr<ScenePlan> ParsePlan(std::string_view text, PlanKind kind, std::string name,
                                     std::string file) {
  auto plan = EmptyPlan(kind, std::move(name), std::move(file));
  Parser parser(*plan, text);
  try {
    if (kind == PlanKind::Scene) parser.ParseScene();
    else parser.ParseTemplate();
    plan->errors = std::move(parser.errors());
    CountObjects(*plan);
  } catch (const JsonSyntaxError& e) {
    Fail(*plan, LineColumn(text, e.offset), e.message);
  } catch (const std::exception& e) {
    Fail(*plan, "", std::string("cannot be read: ") + e.what());
  }
  return plan;
}

std::shared_ptr<ScenePlan> ParsePlanFile(const std::filesystem::path& path, PlanKind kind, std::string name) {
  std::string text;
  FileReadResult read = ReadRegularFile(path, text, kMaxPlanFileBytes);
  if (read.ok) return ParsePlan(text, kind, std::move(name), Assets::Label(path));
  auto plan = EmptyPlan(kind, std::move(name), Assets::Label(path));
  plan->errors.push_back({plan->file, "", "cannot be read: " + read.error});
  return plan;
}

}  // namespace eng::data
