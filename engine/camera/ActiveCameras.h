// The cameras and virtual cameras that are enabled on active objects, a service of the world
// (world.Service<ActiveCameras>()). Cameras are kept in the order they were enabled; each
// virtual camera remembers when it was last activated, which decides the live shot.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class Camera;
class VirtualCamera;
class World;

class ActiveCameras {
 public:
  explicit ActiveCameras(World&) {}

  const std::vector<Camera*>& cameras() const { return cameras_; }
  // Among the cameras whose object is tagged "MainCamera", the one that draws on top (the
  // greatest depth; among equals the first enabled), so the main camera is the one the player
  // sees; null when none.
  Camera* Main() const;

  // The highest-priority virtual camera; among equals the most recently activated. Null when none.
  VirtualCamera* Live() const;

 private:
  friend class Camera;
  friend class VirtualCamera;
  void Add(Camera* camera);
  void Remove(Camera* camera);
  // Returns the activation stamp the virtual camera keeps.
  uint64_t Add(VirtualCamera* camera);
  void Remove(VirtualCamera* camera);

  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  uint64_t nextActivation_ = 1;
};

}  // namespace eng
