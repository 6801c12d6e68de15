// Draws UI quads (UiDrawList) in the order gathered: over the UI atlas texture, or in plain
// colour without it, blended unless opaque.
#pragma once

#include <string>

#include "engine/math/Mat4.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/Gl.h"

namespace eng {
class UiAtlas;
}

namespace eng::gl {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Uploads the atlas.
  bool Init(const UiAtlas& atlas, std::string& error);
  // `toClip` takes the quads' coordinates to clip space; with `depthTest` the quads hide behind
  // the scene (world-space canvases) without hiding anything themselves.
  // Quads before `firstQuad` are left out.
  void Draw(const UiDrawList& list, const Mat4& toClip, bool depthTest, size_t firstQuad = 0);

 private:
  void EnsureIndices(size_t quads);

  Program program_;       // quads over the atlas: glyphs, pictures
  Program plainProgram_;  // plain-colour quads
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, texture_ = 0;
  size_t indexedQuads_ = 0;
};

}  // namespace eng::gl
