// Base of everything that lives in a scene (objects and components) and the weak handle
// `Ref<T>` through which game code keeps references across frames. A handle to a destroyed
// object compares equal to empty.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Object;

namespace detail {
struct Tracker {
  Object* target;
};
}  // namespace detail

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // The shared liveness record behind every handle to this object; made on first use.
  const std::shared_ptr<detail::Tracker>& Tracker() const;

  // True once destruction has been asked for (it happens at the end of the frame).
  bool IsDestroyQueued() const { return destroyQueued_; }

 private:
  friend class World;
  mutable std::shared_ptr<detail::Tracker> tracker_;
  bool destroyQueued_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) tracker_ = static_cast<Object*>(object)->Tracker();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return tracker_ && tracker_->target ? static_cast<T*>(tracker_->target) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<detail::Tracker> tracker_;
};

// The class name of T without namespaces, as the game's log texts show it.
template <class T>
std::string_view TypeNameOf() {
  std::string_view name = __PRETTY_FUNCTION__;
  auto start = name.find("T = ") + 4;
  auto end = name.find_first_of(";]", start);
  name = name.substr(start, end - start);
  auto colon = name.rfind("::");
  return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

}  // namespace eng
