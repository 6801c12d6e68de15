// The component registry: for each component type its factory, the fields that scene data may
// set, and the methods that scene-configured events may call. Records (plain structs used as
// field values) and enumerations register the same way.
//
//   void RegisterDoorTypes(ComponentRegistry& r) {
//     r.Enum<DoorKind>({{DoorKind::Sliding, "Sliding"}, {DoorKind::Swing, "Swing"}});
//     r.Record<Hinge>("Hinge").Field("angle", &Hinge::angle);
//     r.Register<Door>("Door")
//         .Field("speed", &Door::speed)          // number
//         .Field("frame", &Door::frame)          // Ref<GameObject>: a path, bound after the build
//         .Field("onOpened", &Door::onOpened)    // Event<...>: a list of persistent listeners
//         .Method("Open", &Door::Open);          // callable from scene-configured events
//   }
//
// Field values in JSON: numbers, booleans, strings; vectors as [x, y, z]; colours as
// [r, g, b, a] or "#rrggbb[aa]"; rotations as Euler degrees [x, y, z]; enumerations by name;
// references as object paths ("Store/Door", or "scene:Canvas/Panel" from a template into the
// loaded scenes), a component reference naming the object that carries it; events as
// [{"target": path, "method": "Type.Method", "argument": value}] (no "target": the object that
// holds the component being read); templates (Template.h) as "Folder/file".
//
// Field readers run on the main thread while a file is built, so they may look things up in the
// world (audio clips, for example).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/ReadContext.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng::data {

// Read(const Json&, T&, ReadContext&) -> bool. Class types without a reader of their own are
// records (see ComponentRegistry::Record).
template <class T, class Enable = void>
struct FieldCodec;

// --- enumerations and records ---------------------------------------------------------------

template <class E>
struct EnumTable {
  static inline std::vector<std::pair<E, std::string>> entries;
  static const std::string* NameOf(E value) {
    for (auto& [v, n] : entries)
      if (v == value) return &n;
    return nullptr;
  }
};

template <class R>
struct RecordTable {
  using Reader = std::function<bool(R&, const Json&, ReadContext&)>;
  static inline std::string name;
  static inline std::map<std::string, Reader, std::less<>> fields;
};

template <class R>
class RecordBuilder {
 public:
  template <class F>
  RecordBuilder& Field(const std::string& name, F R::*member) {
    RecordTable<R>::fields[name] = [member](R& r, const Json& j, ReadContext& ctx) {
      return FieldCodec<F>::Read(j, r.*member, ctx);
    };
    return *this;
  }
};

// --- methods callable from scene events ---------------------------------------------------

enum class ArgumentKind { None, Bool, Int, Float, String };

struct MethodInfo {
  ArgumentKind argument = ArgumentKind::None;
  // Calls the method on `target` (the component of the method's type, or the GameObject for the
  // pseudo-type "GameObject") with the argument read from scene data.
  std::function<void(Object* target, const Json& argument)> call;
};

template <class A>
constexpr ArgumentKind ArgumentKindOf() {
  using B = std::decay_t<A>;
  if constexpr (std::is_same_v<B, bool>) return ArgumentKind::Bool;
  else if constexpr (std::is_integral_v<B>) return ArgumentKind::Int;
  else if constexpr (std::is_floating_point_v<B>) return ArgumentKind::Float;
  else {
    static_assert(std::is_same_v<B, std::string>, "scene-callable methods take bool, int, float or string");
    return ArgumentKind::String;
  }
}

// --- component types ------------------------------------------------------------------------

// The range a number field, or each number of a vector field, must lie in.
struct FieldLimits {
  double min;
  double max;
};
// True when `value` lies within `limits`; else an error naming them.
bool WithinLimits(double value, FieldLimits limits, ReadContext& ctx);
bool WithinLimits(const Vec3& value, FieldLimits limits, ReadContext& ctx);

struct TypeInfo {
  using FieldReader = std::function<bool(Component&, const Json&, ReadContext&)>;
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component&)> isInstance;
  std::map<std::string, FieldReader, std::less<>> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class Owner>
  TypeBuilder& Field(const std::string& name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_.fields[name] = [member](Component& c, const Json& j, ReadContext& ctx) {
      return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
    };
    return *this;
  }

  // A field whose value must lie within `limits`; an out-of-range value is an error and leaves
  // the field as it was.
  template <class F, class Owner>
  TypeBuilder& Field(const std::string& name, F Owner::*member, FieldLimits limits) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_.fields[name] = [member, limits](Component& c, const Json& j, ReadContext& ctx) {
      F value{};
      if (!FieldCodec<F>::Read(j, value, ctx) || !WithinLimits(value, limits, ctx)) return false;
      static_cast<T&>(c).*member = value;
      return true;
    };
    return *this;
  }

  template <class Owner>
  TypeBuilder& Method(const std::string& name, void (Owner::*fn)()) {
    info_.methods[name] = {ArgumentKind::None, [fn](Object* c, const Json&) { (Cast(c)->*fn)(); }};
    return *this;
  }
  template <class Owner, class A>
  TypeBuilder& Method(const std::string& name, void (Owner::*fn)(A)) {
    info_.methods[name] = {ArgumentKindOf<A>(), [fn](Object* c, const Json& arg) {
                             (Cast(c)->*fn)(arg.get<std::decay_t<A>>());
                           }};
    return *this;
  }

  // Takes over every field and method registered for a base type.
  TypeBuilder& Inherits(const TypeInfo& base) {
    for (auto& [k, v] : base.fields) info_.fields.emplace(k, v);
    for (auto& [k, v] : base.methods) info_.methods.emplace(k, v);
    return *this;
  }

 private:
  static T* Cast(Object* target) { return static_cast<T*>(static_cast<Component*>(target)); }
  TypeInfo& info_;
};

class ComponentRegistry {
 public:
  // The registry every loader uses; filled at start-up by the layers' Register...Types calls.
  static ComponentRegistry& Global();

  template <class T>
  TypeBuilder<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto& info = types_[name];
    info.name = name;
    info.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_unique<T>(); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return TypeBuilder<T>(info);
  }

  template <class R>
  RecordBuilder<R> Record(const std::string& name) {
    RecordTable<R>::name = name;
    return RecordBuilder<R>();
  }

  template <class E>
  void Enum(std::vector<std::pair<E, std::string>> entries) {
    EnumTable<E>::entries = std::move(entries);
  }

  const TypeInfo* Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
  }
  // The name a component's class was registered under (else that of the first registered type it
  // derives from), or empty.
  std::string_view NameOf(const Component& c) const;
  const std::map<std::string, TypeInfo, std::less<>>& types() const { return types_; }

  // The built-in pseudo-type "GameObject" offers SetActive(bool) to scene events.
  const MethodInfo* FindMethod(std::string_view typeName, std::string_view method) const;

 private:
  std::map<std::string, TypeInfo, std::less<>> types_;
};

// --- codecs ---------------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& out, ReadContext& ctx);
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_number_integer()) {
      ctx.Error("expected a whole number");
      return false;
    }
    bool fits =
        j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
    if (!fits) {
      ctx.Error("the number " + j.dump() + " is out of range");
      return false;
    }
    out = j.get<T>();
    return true;
  }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_number()) {
      ctx.Error("expected a number");
      return false;
    }
    if (!FitsFloat(j.get<double>())) {
      ctx.Error("the number " + j.dump() + " is out of range");
      return false;
    }
    out = j.get<T>();
    return true;
  }
};
template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& out, ReadContext& ctx);
};
template <>
struct FieldCodec<Vec2> {
  static bool Read(const Json& j, Vec2& out, ReadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
  static bool Read(const Json& j, Vec3& out, ReadContext& ctx);
};
template <>
struct FieldCodec<Quat> {  // Euler degrees
  static bool Read(const Json& j, Quat& out, ReadContext& ctx);
};
template <>
struct FieldCodec<Color> {
  static bool Read(const Json& j, Color& out, ReadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& out, ReadContext& ctx) {
    if (j.is_string()) {
      const auto& name = j.get_ref<const std::string&>();
      for (auto& [v, n] : EnumTable<E>::entries)
        if (n == name) {
          out = v;
          return true;
        }
      ctx.Error("unknown value '" + name + "'");
      return false;
    }
    if (j.is_number_integer()) {
      out = static_cast<E>(j.get<int>());
      return true;
    }
    ctx.Error("expected the name of a value");
    return false;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected a list");
      return false;
    }
    // Sized first: references bind into the elements later, so they must not move.
    out.clear();
    out.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      PlaceGuard guard(ctx, std::to_string(i));
      ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
    }
    return ok;
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) {
      ctx.Error("expected an object path");
      return false;
    }
    Ref<T>* slot = &out;
    if constexpr (std::is_same_v<T, GameObject>) {
      ctx.AddReference(j.get<std::string>(), [slot](GameObject* g) {
        *slot = g;
        return g != nullptr;
      }, "an object");
    } else {
      ctx.AddReference(j.get<std::string>(), [slot](GameObject* g) {
        T* c = g ? g->GetComponent<T>() : nullptr;
        *slot = c;
        return c != nullptr;
      }, "a " + std::string(TypeNameOf<T>()) + " component");
    }
    return true;
  }
};

// Reads a list of persistent listeners; each becomes a call of a registered method on its target,
// bound after the build like any reference.
bool ReadListeners(const Json& j, ReadContext& ctx, std::function<void(std::function<void()>, PersistentCall)> add);

template <class... Args>
struct FieldCodec<Event<Args...>> {
  static bool Read(const Json& j, Event<Args...>& out, ReadContext& ctx) {
    Event<Args...>* event = &out;
    return ReadListeners(j, ctx, [event](std::function<void()> call, PersistentCall described) {
      event->AddPersistentListener([call](Args...) { call(); }, std::move(described));
    });
  }
};

template <class R>
struct RecordCodec {
  static bool Read(const Json& j, R& out, ReadContext& ctx) {
    if (!j.is_object()) {
      ctx.Error("expected an object with the fields of " + RecordTable<R>::name);
      return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      PlaceGuard guard(ctx, it.key());
      auto field = RecordTable<R>::fields.find(it.key());
      if (field == RecordTable<R>::fields.end()) {
        ctx.Error("unknown field '" + it.key() + "' of " + RecordTable<R>::name);
        ok = false;
        continue;
      }
      ok = field->second(out, it.value(), ctx) && ok;
    }
    return ok;
  }
};

template <class T, class Enable>
struct FieldCodec : RecordCodec<T> {
  static_assert(std::is_class_v<T>, "no reader for this field type");
};

}  // namespace eng::data
