// Persistent listeners read from data: [{"target": path, "method": "Type.Method", "argument": v}].
// Each listener keeps a handle to its target object, bound after the build like any reference,
// and finds the target's component of the method's type when the event is raised; a target that
// is gone by then makes the listener do nothing.
#include <memory>

#include "engine/core/ListenerOwner.h"
#include "engine/data/Registry.h"

namespace eng::data {

namespace {

// What one listener calls: a method of a registered type (no type for "GameObject" methods).
struct ListenerCall {
  std::string name;  // "Type.Method"
  const TypeInfo* type = nullptr;
  const MethodInfo* method = nullptr;
  Json argument;
};

const Json* Member(const Json& entry, const char* key) {
  auto it = entry.find(key);
  return it == entry.end() ? nullptr : &*it;
}

Component* FindComponentOfType(const GameObject& g, const TypeInfo& type) {
  for (auto& c : g.components())
    if (type.isInstance(*c)) return c.get();
  return nullptr;
}

bool ArgumentFits(ArgumentKind kind, const Json& argument) {
  switch (kind) {
    case ArgumentKind::None:
      return argument.is_null();
    case ArgumentKind::Bool:
      return argument.is_boolean();
    case ArgumentKind::Int:
      return argument.is_number_integer();
    case ArgumentKind::Float:
      return argument.is_number();
    case ArgumentKind::String:
      return argument.is_string();
  }
  return false;
}

const char* ArgumentText(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None:
      return "no argument";
    case ArgumentKind::Bool:
      return "a bool argument";
    case ArgumentKind::Int:
      return "a whole number argument";
    case ArgumentKind::Float:
      return "a number argument";
    case ArgumentKind::String:
      return "a string argument";
  }
  return "";
}

// Finds "Type.Method" in the registry; false (with an error) when it is not callable from data.
bool ReadMethod(const Json& j, ListenerCall& out, ReadContext& ctx) {
  PlaceGuard guard(ctx, "method");
  const std::string* text = j.is_string() ? &j.get_ref<const std::string&>() : nullptr;
  size_t dot = text ? text->find('.') : std::string::npos;
  if (!text || dot == 0 || dot == std::string::npos || dot + 1 == text->size()) {
    ctx.Error("expected a method as \"Type.Method\"");
    return false;
  }
  out.name = *text;
  std::string_view typeName(text->data(), dot);
  std::string_view method(text->data() + dot + 1, text->size() - dot - 1);
  auto& registry = ComponentRegistry::Global();
  out.type = registry.Find(typeName);
  out.method = registry.FindMethod(typeName, method);
  if (!out.method) {
    ctx.Error("no method '" + *text + "' is callable from data");
    return false;
  }
  return true;
}

bool ReadArgument(const Json* j, ListenerCall& out, ReadContext& ctx) {
  if (j) out.argument = *j;
  if (ArgumentFits(out.method->argument, out.argument)) return true;
  PlaceGuard guard(ctx, j ? "argument" : "method");
  ctx.Error(out.name + " takes " + ArgumentText(out.method->argument));
  return false;
}

bool CheckKeys(const Json& entry, ReadContext& ctx) {
  bool ok = true;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (it.key() == "target" || it.key() == "method" || it.key() == "argument") continue;
    PlaceGuard guard(ctx, it.key());
    ctx.Error("unknown key '" + it.key() + "' of a listener");
    ok = false;
  }
  return ok;
}

// Adds the listener's target reference: a path, or the object holding the component being read.
bool AddTarget(const Json* target, std::shared_ptr<ListenerCall> call, std::shared_ptr<Ref<GameObject>> slot,
               ReadContext& ctx) {
  std::string wanted = call->type ? "a " + call->type->name + " component" : std::string("an object");
  auto bind = [call, slot](GameObject* g) {
    *slot = g;
    return g && (!call->type || FindComponentOfType(*g, *call->type));
  };
  if (target && !target->is_null()) {
    PlaceGuard guard(ctx, "target");
    if (!target->is_string()) {
      ctx.Error("expected an object path");
      return false;
    }
    ctx.AddReference(target->get<std::string>(), std::move(bind), std::move(wanted));
    return true;
  }
  if (!ctx.current) {
    ctx.Error("a listener here needs a \"target\"");
    return false;
  }
  ctx.AddReferenceTo(ctx.current->gameObject(), std::move(bind), std::move(wanted));
  return true;
}

// The listener itself: a call of the method on the target's component, if the target is alive.
std::function<void()> MakeCall(std::shared_ptr<const ListenerCall> call,
                               std::shared_ptr<Ref<GameObject>> slot) {
  return [call, slot] {
    GameObject* g = slot->get();
    if (!g) return;
    Object* receiver = call->type ? FindComponentOfType(*g, *call->type) : static_cast<Object*>(g);
    if (!receiver) return;
    ListenerOwner::Scope scope(receiver);
    call->method->call(receiver, call->argument);
  };
}

bool ReadListener(const Json& entry, ReadContext& ctx,
                  const std::function<void(std::function<void()>, PersistentCall)>& add) {
  if (!entry.is_object()) {
    ctx.Error("expected a listener {\"target\", \"method\", \"argument\"}");
    return false;
  }
  if (!CheckKeys(entry, ctx)) return false;
  const Json* method = Member(entry, "method");
  if (!method) {
    ctx.Error("a listener needs a \"method\"");
    return false;
  }
  auto call = std::make_shared<ListenerCall>();
  auto slot = std::make_shared<Ref<GameObject>>();
  if (!ReadMethod(*method, *call, ctx) || !ReadArgument(Member(entry, "argument"), *call, ctx) ||
      !AddTarget(Member(entry, "target"), call, slot, ctx))
    return false;
  PersistentCall described{call->name, slot, call->argument.dump()};
  add(MakeCall(std::move(call), std::move(slot)), std::move(described));
  return true;
}

}  // namespace

bool ReadListeners(const Json& j, ReadContext& ctx, std::function<void(std::function<void()>, PersistentCall)> add) {
  if (!j.is_array()) {
    ctx.Error("expected a list of listeners");
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    PlaceGuard guard(ctx, std::to_string(i));
    ok = ReadListener(j[i], ctx, add) && ok;
  }
  return ok;
}

}  // namespace eng::data
