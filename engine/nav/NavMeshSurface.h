// The walkable floor of a scene, and the settings of its navigation mesh. The floor is the top
// face of a box in the object's local space. On its first frame the surface builds the world's
// navigation mesh from every enabled surface and obstacle in the loaded scenes; disabling it
// takes the mesh away, enabling it again rebuilds it.
#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuilder.h"

namespace eng {

class NavMesh;

class NavMeshSurface : public Component {
 public:
  Vec3 center;
  Vec3 size{20, 0, 20};
  float agentRadius = 0.35f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;
  float cellSize = 0.2f;
  float cellHeight = 0.1f;

  NavMeshBuildSettings settings() const;
  // The floor box in world space.
  NavBox WorldBox() const;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  NavMesh* nav_ = nullptr;
  bool started_ = false;
};

}  // namespace eng
