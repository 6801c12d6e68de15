// Draws a gathered SceneFrame: its shapes as one lit mesh (SceneMesh) in two calls, the opaque
// part first, then the gradient sky where the shapes left the far plane, then the see-through part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SceneFrame.h"
#include "engine/render/SceneMesh.h"
#include "engine/render/gl/Gl.h"

namespace eng::gl {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  // Into the bound framebuffer, whose depth buffer has been cleared; `mesh` is the frame's shapes.
  void Draw(const SceneFrame& frame, const SceneMesh& mesh);

 private:
  void Upload(const SceneMesh& mesh);
  void DrawSky(const SceneFrame& frame, const Mat4& viewProjection);
  void KeepSkyInView(const SceneFrame& frame, const Mat4& viewProjection);

  Program shapes_, sky_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  GLuint skyVao_ = 0, skyVertices_ = 0, skyIndices_ = 0;
  std::vector<Vec3> skyPoints_;
  std::vector<uint16_t> skyTriangles_, skyInView_;
};

}  // namespace eng::gl
