// The running game world: the loaded scenes, time, the random source, the lifecycle of objects
// and components, timed routines, delayed calls and the frame order:
//   1. input  2. Start  3. Update  4. routines, delayed calls, tweens  5. LateUpdate
//   6. render  7. end-of-frame routines  8. deferred destruction, a pending scene switch
// One world exists at a time and is reachable as World::Current().
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {

class SceneManager;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists();

  Time& time() { return time_; }
  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return *sceneManager_; }

  // One frame that took `realSeconds` of real time.
  void Step(float realSeconds);
  // `frames` fixed steps of `step` seconds each.
  void Run(int frames, float step = 1.0f / 60.0f);

  // --- objects -------------------------------------------------------------------------
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr, Scene* scene = nullptr);
  // Queues destruction for the end of the frame; repeated calls are harmless.
  void Destroy(Object* object);
  void Destroy(GameObject* object) { Destroy(static_cast<Object*>(object)); }
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);

  Scene& persistentScene() { return *persistent_; }
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* scene) { active_ = scene; }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  Scene& CreateScene(std::string name);
  // Destroys every object of the scene (with their OnDisable and OnDestroy) and unloads it.
  void UnloadScene(Scene* scene);

  // The first component of type T on an active object, searching the loaded scenes in order
  // and the persistent scene last.
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    ForEachActiveObject([&](GameObject& g) {  // a one-off search: no object remembers it
      for (auto& c : g.components())
        if ((found = dynamic_cast<T*>(c.get()))) return true;
      return false;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachActiveObject([&](GameObject& g) {
      for (auto& c : g.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      return false;
    });
    return out;
  }
  GameObject* FindWithTag(std::string_view tag) const;
  // Every object of the loaded scenes and the persistent scene, active or not.
  int CountObjects() const;
  // Walks active objects depth first until `visit` returns true.
  void ForEachActiveObject(const std::function<bool(GameObject&)>& visit) const;

  // --- lifecycle -----------------------------------------------------------------------
  // While held, new objects and components wait for Awake and OnEnable; the data loader holds
  // it while it builds a file and binds its references.
  class LifecycleHold {
   public:
    explicit LifecycleHold(World& w) : world_(w) { ++world_.lifecycleHold_; }
    ~LifecycleHold() { --world_.lifecycleHold_; }

   private:
    World& world_;
  };
  // Runs the hooks that the activity of `root`'s subtree calls for.
  void Awaken(GameObject* root);

  // --- frame systems and services ---------------------------------------------------------
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // A per-world service of type T, made on first use and destroyed with the world.
  template <class T>
  T& Service() {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) {
      auto made = std::make_shared<T>(*this);
      slot = made;
      serviceOrder_.push_back(made);
      return *made;
    }
    return *static_cast<T*>(slot.get());
  }

  // Delayed calls (Component::Invoke).
  void AddDelayedCall(Component* owner, std::function<void()> action, float seconds);
  void CancelDelayedCalls(Component* owner);

 private:
  friend class GameObject;
  friend class Component;

  struct DelayedCall {
    Ref<Component> owner;
    double due;
    int64_t sinceFrame;
    std::function<void()> action;
  };

  void UpdateActivity(GameObject* root);
  void CollectActivityChanges(GameObject* g, std::vector<GameObject*>& changed);
  void SyncComponent(Component* c);
  void RegisterEnabled(Component* c);
  void UnregisterEnabled(Component* c);
  void RunStarts();
  void RunUpdates(bool late);
  void RunDelayedCalls();
  void FlushDestroyQueue();
  void DestroyNow(Object* object);
  void TearDown(GameObject* object);
  void TearDown(Component* component);
  std::unique_ptr<GameObject> Detach(GameObject* object);
  static void RenumberFrom(std::vector<std::unique_ptr<GameObject>>& list, size_t first);
  void Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene, int index = -1);
  void CompactUpdateList();

  Time time_;
  Random random_;
  RoutineScheduler routines_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  std::unique_ptr<SceneManager> sceneManager_;

  int lifecycleHold_ = 0;
  std::deque<std::vector<GameObject*>> activityBuffers_;  // by nesting depth of UpdateActivity
  size_t activityDepth_ = 0;
  std::vector<Component*> startQueue_;
  std::vector<Component*> startBatch_;
  std::vector<Component*> updateList_;
  bool updateListHasHoles_ = false;
  std::vector<std::shared_ptr<detail::Tracker>> destroyQueue_;
  std::vector<DelayedCall> delayedCalls_;
  std::vector<FrameSystem*> systems_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
  bool tearingDown_ = false;
};

}  // namespace eng
