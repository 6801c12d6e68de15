// Static access to the game's managers, one registration per deriving class.
//
// Singleton<T> serves a manager that belongs to one scene: it is found in the loaded scenes on
// the first access (an error is logged on every access that finds none, and nothing is made)
// and forgotten when it is destroyed, so after a scene reload the next access finds the new one.
//
// SingletonDontDestroy<T> serves a service that lives for the whole run: the first copy to load
// registers itself and moves to the persistent scene; a copy that loads later removes its whole
// object; an access that finds none logs an error and makes one on a new object named after T.
//
// The bases own the load and destruction hooks; deriving classes add OnEnable and Start
// behaviour of their own. Lookups use a double check around a lock per class.
#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

namespace detail {

// The first active T in the loaded scenes, or null (also when no world exists).
template <class T>
T* FindInLoadedScenes() {
  return eng::World::Exists() ? eng::World::Current().FindObjectOfType<T>() : nullptr;
}

}  // namespace detail

template <class T>
class Singleton : public eng::Component {
 public:
  static T* Instance() {
    if (_instance) return _instance.get();
    std::lock_guard guard(_lock);
    if (!_instance) {
      _instance = detail::FindInLoadedScenes<T>();
      if (!_instance)
        eng::Log::Error("SingletonMonoBehaviour<" + std::string(eng::TypeNameOf<T>()) +
                        "> instance not found in the scene.");
    }
    return _instance.get();
  }

 protected:
  void OnDestroy() final {
    if (_instance == static_cast<T*>(this)) _instance = nullptr;
  }

 private:
  static inline eng::Ref<T> _instance;
  static inline std::mutex _lock;
};

template <class T>
class SingletonDontDestroy : public eng::Component {
 public:
  static T* Instance() {
    if (_instance) return _instance.get();
    std::lock_guard guard(_lock);
    if (!_instance) _instance = detail::FindInLoadedScenes<T>();
    if (!_instance) _instance = CreateInstance();
    return _instance.get();
  }

 protected:
  void Awake() final {
    T* self = static_cast<T*>(this);
    if (_instance && _instance != self) {
      RemoveDuplicate();
      return;
    }
    _instance = self;
    world().DontDestroyOnLoad(gameObject());
  }

  void OnDestroy() final {
    if (_instance == static_cast<T*>(this)) _instance = nullptr;
  }

 private:
  static T* CreateInstance() {
    std::string name(eng::TypeNameOf<T>());
    eng::Log::Error("Singleton<" + name + "> instance not found in the scene. Creating a new one.");
    if (!eng::World::Exists()) return nullptr;
    return eng::GameObject::Create(name)->template AddComponent<T>();
  }

  void RemoveDuplicate() {
    // Switched off first: destruction waits for the end of the frame, and nothing on the copy
    // may start or update before then.
    gameObject()->SetActive(false);
    world().Destroy(gameObject());
  }

  static inline eng::Ref<T> _instance;
  static inline std::mutex _lock;
};

}  // namespace game
