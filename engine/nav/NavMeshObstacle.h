// A static obstacle of the navigation mesh: a box in the object's local space that agents walk
// around. It is read when the mesh is built; moving it later does not change the mesh.
#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuilder.h"

namespace eng {

class NavMeshObstacle : public Component {
 public:
  Vec3 center;
  Vec3 size = Vec3::One();

  // The box in world space, scaled with the object.
  NavBox WorldBox() const;
};

// A local box (centre, size) of an object, in world space.
NavBox WorldBoxOf(const Transform& transform, Vec3 center, Vec3 size);

}  // namespace eng
