// Draws UI quads (UiDrawList) over the UI atlas texture, blended, in the order gathered.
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
  void Draw(const UiDrawList& list, const Mat4& toClip, bool depthTest);

 private:
  void EnsureIndices(size_t quads);

  Program program_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, texture_ = 0;
  size_t indexedQuads_ = 0;
};

}  // namespace eng::gl
