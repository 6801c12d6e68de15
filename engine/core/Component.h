// The base of every component. Hooks run in a fixed order, driven by the world:
//   Awake      once, when the object is first active in the hierarchy (after a scene or
//              template file is fully built and its references bound)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, on the frame after it was first enabled, before its first Update
//   Update, LateUpdate   every frame while enabled and active
//   OnDisable  when it stops being enabled and active (children before parents)
//   OnDestroy  when it (or its object) is destroyed, if Awake ran
// Deactivating or destroying the object ends the component's timed routines; switching the
// component's own `enabled` off does not, as routines belong to the object's life.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Calls `action` after `seconds` of game time, unless this component is destroyed first.
  void Invoke(std::function<void()> action, float seconds);
  void CancelInvoke();

  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults mark the component as having nothing to do each frame, so the world stops
  // calling it once both are known to be empty.
  virtual void Update() { updateIsEmpty_ = true; }
  virtual void LateUpdate() { lateUpdateIsEmpty_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool startInBatch_ = false;  // queued in the batch of Starts being run, else in the next one
  size_t startSlot_ = 0;       // the place in that queue, so removal needs no search
  int updateIndex_ = -1;
  bool updateIsEmpty_ = false;
  bool lateUpdateIsEmpty_ = false;
  bool HasNoFrameWork() const { return updateIsEmpty_ && lateUpdateIsEmpty_; }
};

}  // namespace eng
