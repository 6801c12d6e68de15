// Builds small navigation scenes in code: a floor whose top is at y = 0, box obstacles standing
// on it, agents.
#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "support/WorldFixture.h"

namespace test {

class NavTest : public WorldTest {
 protected:
  eng::NavMeshSurface* Floor(eng::Vec3 center, float sizeX, float sizeZ) {
    auto* g = eng::GameObject::Create("Floor");
    g->transform().localPosition = center + eng::Vec3{0, -0.05f, 0};
    auto* s = g->AddComponent<eng::NavMeshSurface>();
    s->size = {sizeX, 0.1f, sizeZ};
    return s;
  }
  // A box standing on the floor (or raised by `bottom`), turned by `yaw` degrees.
  eng::NavMeshObstacle* Obstacle(eng::Vec3 center, eng::Vec3 size, float yaw = 0, float bottom = 0) {
    auto* g = eng::GameObject::Create("Obstacle");
    g->transform().localPosition = {center.x, bottom + size.y * 0.5f, center.z};
    g->transform().localRotation = eng::Quat::Euler(0, yaw, 0);
    auto* o = g->AddComponent<eng::NavMeshObstacle>();
    o->size = size;
    return o;
  }
  eng::NavMeshAgent* Agent(eng::Vec3 at, const char* name = "Agent") {
    auto* g = eng::GameObject::Create(name);
    g->transform().localPosition = at;
    return g->AddComponent<eng::NavMeshAgent>();
  }
  eng::NavMesh& nav() { return world().Service<eng::NavMesh>(); }
  // For table cases that each need a scene of their own.
  void FreshWorld() {
    world_.reset();
    world_ = std::make_unique<eng::World>();
  }

  // Steps until `done` holds (checked after each frame); the frames taken, or -1.
  int FramesUntil(const std::function<bool()>& done, int limit, const std::function<void()>& eachFrame = {}) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (eachFrame) eachFrame();
      if (done()) return i;
    }
    return -1;
  }
  static bool Arrived(const eng::NavMeshAgent* a) { return !a->pathPending() && !a->hasPath(); }
};

inline float Flat(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace test
