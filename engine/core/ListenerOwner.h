// The object whose code is running on this thread: a component's hook, one of its routines or
// delayed calls, or a listener it owns. A run-time listener added without a named owner belongs
// to it and ends when it is destroyed, so a lambda that captures `this` never outlives `this`.
#pragma once

namespace eng {

class Object;

class ListenerOwner {
 public:
  static const Object* Current() { return current_; }

  class Scope {
   public:
    explicit Scope(const Object* owner) : previous_(current_) { current_ = owner; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const Object* previous_;
  };

 private:
  static inline thread_local const Object* current_ = nullptr;
};

}  // namespace eng
