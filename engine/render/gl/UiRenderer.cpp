// The UI shader, atlas texture and quad buffers.
#include "engine/render/gl/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/UiAtlas.h"

namespace eng::gl {

namespace {

// Draws gathered lists of coloured quads with OpenGL, using one vertex array, one atlas texture
// and two programs shared by every call. Init has to succeed before Draw: it builds both programs,
// uploads the atlas with its smaller levels and records the vertex layout. Draw then streams the
// whole list's vertices, lets EnsureIndices extend the index pattern when the list has outgrown
// it, and issues one call per run of neighbouring quads of the same kind.
const char* kUiVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_toClip;
out vec2 v_uv;
flat out vec4 v_color;  // every quad has one colour at all its corners
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_toClip * vec4(a_position, 1.0);
}
)";

// The atlas holds a single channel, read as red, which scales only the alpha: the quad's colour
// stays whole and the texel decides how much of it shows.
const char* kUiFragment = R"(
in vec2 v_uv;
flat in vec4 v_color;
uniform sampler2D u_atlas;
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(v_color.rgb, v_color.a * texture(u_atlas, v_uv).r); }
)";


// Halves the picture down to one pixel, averaging each 2 x 2 block, and uploads every level.
// Done here rather than by glGenerateMipmap, which software renderers take their time over.
void UploadWithMipmaps(std::vector<uint8_t> level, int width, int height) {
  // Rows are tightly packed bytes. The default alignment of 4 would expect padding after each row
  // of the levels 2 and 1 pixels wide and read them wrongly.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The loop goes down to 1 x 1 because a mipmapping filter needs the complete chain. A side that
  // reaches 1 stays there while the other goes on halving: 4 x 1, 2 x 1, 1 x 1.
  for (GLint index = 0;; ++index) {
    glTexImage2D(GL_TEXTURE_2D, index, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
    if (width == 1 && height == 1) break;
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<uint8_t> next(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Clamping to the last row and column lets a side of length 1 supply both samples of its pair.
    auto at = [&](int x, int y) {
      return static_cast<int>(
          level[static_cast<size_t>(std::min(y, height - 1) * width + std::min(x, width - 1))]);
    };
    // Adding 2 before dividing by 4 rounds to nearest: 0, 0, 1, 1 gives (2 + 2) / 4 = 1 instead of
    // 0. Four times 255 gives 1022 / 4 = 255, so the result fits a byte.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        next[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(
            (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) /
            4);
    level = std::move(next);
    width = w;
    height = h;
  }
}

}  // namespace

// Needs the context current. OpenGL ignores names that are 0, so a renderer that was never
// initialised can be destroyed too.
UiRenderer::~UiRenderer() {
  GLuint buffers[] = {vertexBuffer_, indexBuffer_};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &texture_);
}

bool UiRenderer::Init(const UiAtlas& atlas, std::string& error) {
  if (!program_.Build("UI", kUiVertex, kUiFragment, error) ||
      !plainProgram_.Build("plain UI", kFlatColorVertex, kFlatColorFragment, error))
    return false;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  UploadWithMipmaps(atlas.pixels(), UiAtlas::kWidth, atlas.height());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  return true;
}

// Fills whichever index buffer the bound vertex array holds, so vao_ must be bound first. The
// pattern depends only on the quad's number, so it is kept between draws and rebuilt only to grow,
// at least doubling: with 100 quads indexed, a request for 120 makes room for 200.
void UiRenderer::EnsureIndices(size_t quads) {
  if (quads <= indexedQuads_) return;
  indexedQuads_ = std::max(quads, indexedQuads_ * 2);
  std::vector<uint32_t> indices;
  indices.reserve(indexedQuads_ * 6);
  for (uint32_t q = 0; q < indexedQuads_; ++q)
    for (uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(q * 4 + corner);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
}

void UiRenderer::Draw(const UiDrawList& list, const Mat4& toClip, bool depthTest, size_t firstQuad) {
  if (list.quadCount() <= firstQuad) return;
  glBindVertexArray(vao_);
  // Counts the skipped quads as well, since firstQuad moves the starting offset in the index
  // buffer and does not renumber the vertices.
  EnsureIndices(list.quadCount());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  // The depth comparison is not set here: in Renderer::Draw, the scene pass has left it at
  // GL_LEQUAL.
  depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniformMatrix4fv(program_.Uniform("u_toClip"), 1, GL_FALSE, toClip.data());
  glUniform1i(program_.Uniform("u_atlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Screen text is drawn near the size it was baked at, where one bilinear sample reads well;
  // software renderers pay dearly for mipmapping, which only text in the scene needs.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, depthTest ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  // Uniforms belong to their program, so the matrix is set on both before the loop, which then
  // only has to switch programs.
  glUseProgram(plainProgram_.id());
  glUniformMatrix4fv(plainProgram_.Uniform("u_toClip"), 1, GL_FALSE, toClip.data());
  // One draw per run of quads of one kind, in gathered order; only the shader and the blending
  // change between runs.
  const size_t quads = list.quadCount();
  // For the kinds Textured, Textured, PlainOpaque, the first pass draws 12 indices from byte 0 and
  // the second 6 indices from byte 2 * 6 * 4 = 48. Quads are not sorted by kind, because
  // overlapping ones must blend in list order.
  for (size_t first = firstQuad; first < quads;) {
    const UiQuadKind kind = list.kinds[first];
    size_t end = first + 1;
    while (end < quads && list.kinds[end] == kind) ++end;
    glUseProgram(kind == UiQuadKind::Textured ? program_.id() : plainProgram_.id());
    kind == UiQuadKind::PlainOpaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    const auto firstIndexByte = static_cast<uintptr_t>(first) * 6 * sizeof(uint32_t);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndexByte));
    first = end;
  }
  // Depth writes come back on for later passes; a depth clear also obeys this mask.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace eng::gl
