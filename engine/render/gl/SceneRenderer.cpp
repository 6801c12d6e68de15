// The shape and sky shaders and their draw calls.
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

namespace eng::gl {

namespace {

// The sky: a dome of directions around the camera, pushed onto the far plane, coloured per vertex
// (zenith, horizon, ground, a glow round the sun) so each pixel costs no more than a flat shape.
const char* kSkyVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
out vec3 v_color;
void main() {
  vec3 d = normalize(a_position);
  vec3 above = mix(u_horizon, u_zenith, sqrt(max(d.y, 0.0)));
  vec3 below = mix(u_horizon, u_ground, clamp(-d.y * 4.0, 0.0, 1.0));
  vec3 c = d.y >= 0.0 ? above : below;
  c += u_sunColor * (0.35 * pow(max(dot(d, u_toSun), 0.0), 8.0));
  v_color = c;
  gl_Position = (u_viewProjection * vec4(u_cameraPosition + d, 1.0)).xyww;
}
)";

const char* kSkyFragment = R"(
in vec3 v_color;
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// Directions round the camera for the sky: rings close together near the horizon, where the
// colours change fastest, and few elsewhere.
struct Dome {
  std::vector<Vec3> points;
  std::vector<uint16_t> indices;
};

Dome MakeDome() {
  constexpr int kSegments = 12;
  constexpr float kRings[] = {0, 30, 60, 75, 84, 90, 96, 110, 180};  // degrees from straight up
  Dome dome;
  for (float ring : kRings)
    for (int s = 0; s <= kSegments; ++s) {
      float theta = ring * kDeg2Rad, phi = 2 * kPi * static_cast<float>(s) / kSegments;
      dome.points.push_back(
          {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)});
    }
  const int rings = static_cast<int>(std::size(kRings));
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      auto at = [](int ring, int seg) { return static_cast<uint16_t>(ring * (kSegments + 1) + seg); };
      dome.indices.insert(dome.indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s),
                                               at(r + 1, s + 1), at(r, s + 1)});
    }
  return dome;
}

void Vec3Uniform(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
void ColorUniform(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

SceneRenderer::~SceneRenderer() {
  GLuint buffers[] = {vertexBuffer_, indexBuffer_, skyVertices_, skyIndices_};
  glDeleteBuffers(4, buffers);
  GLuint arrays[] = {vao_, skyVao_};
  glDeleteVertexArrays(2, arrays);
}

bool SceneRenderer::Init(std::string& error) {
  // Shapes come lit from the CPU (SceneMesh), so each vertex costs only its place and its colour.
  if (!shapes_.Build("shape", kSmoothColorVertex, kSmoothColorFragment, error) ||
      !sky_.Build("sky", kSkyVertex, kSkyFragment, error))
    return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SceneVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(SceneVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

  Dome dome = MakeDome();
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVertices_);
  glGenBuffers(1, &skyIndices_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.points.size() * sizeof(Vec3)),
               dome.points.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Vec3)), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
  skyPoints_ = std::move(dome.points);
  skyTriangles_ = std::move(dome.indices);
  glBindVertexArray(0);
  return true;
}

void SceneRenderer::Draw(const SceneFrame& frame, const SceneMesh& mesh) {
  if (!frame.hasCamera) return;
  const Mat4 viewProjection = frame.projection * frame.view;
  glBindVertexArray(vao_);
  Upload(mesh);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view matrix mirrors Z (the world looks along +Z, OpenGL's cameras along -Z), so faces
  // wound outward in the world arrive on screen clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glUseProgram(shapes_.id());
  glUniformMatrix4fv(shapes_.Uniform("u_toClip"), 1, GL_FALSE, viewProjection.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.opaqueIndices), GL_UNSIGNED_INT, nullptr);

  DrawSky(frame, viewProjection);

  const size_t seeThrough = mesh.indices.size() - mesh.opaqueIndices;
  if (seeThrough > 0) {
    glUseProgram(shapes_.id());
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(seeThrough), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(mesh.opaqueIndices * sizeof(uint32_t)));
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
}

// A fresh store each frame lets the driver keep drawing from the last one meanwhile.
void SceneRenderer::Upload(const SceneMesh& mesh) {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(SceneVertex)),
               mesh.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawSky(const SceneFrame& frame, const Mat4& viewProjection) {
  // Inside the store none of it shows, and the draw and its state changes are not made at all.
  KeepSkyInView(frame, viewProjection);
  if (skyInView_.empty()) return;
  glUseProgram(sky_.id());
  glUniformMatrix4fv(sky_.Uniform("u_viewProjection"), 1, GL_FALSE, viewProjection.data());
  Vec3Uniform(sky_.Uniform("u_cameraPosition"), frame.cameraPosition);
  ColorUniform(sky_.Uniform("u_zenith"), frame.sky.zenith);
  ColorUniform(sky_.Uniform("u_horizon"), frame.sky.horizon);
  ColorUniform(sky_.Uniform("u_ground"), frame.sky.ground);
  Vec3Uniform(sky_.Uniform("u_toSun"), -frame.sunDirection.Normalized());
  const Color glow = frame.dimmer ? frame.dimmer->Faded(frame.sunColor) : frame.sunColor;
  ColorUniform(sky_.Uniform("u_sunColor"), frame.hasSun ? glow : Color::Black());
  // Seen from inside, and only where no shape has drawn (depth still at the far plane).
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyInView_.size() * sizeof(uint16_t)),
               skyInView_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(skyInView_.size()), GL_UNSIGNED_SHORT, nullptr);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// The dome's triangles that may show: those not wholly beyond one side of the view, nor wholly
// behind faces (all of it, inside the store; each pixel of sky costs a depth test even where a
// shape has drawn). The sides pass through the camera, so a direction d lies
// beyond the side (a, b, c) when a d.x + b d.y + c d.z < 0.
void SceneRenderer::KeepSkyInView(const SceneFrame& frame, const Mat4& viewProjection) {
  auto row = [&](int r) {
    return Vec3{viewProjection.at(r, 0), viewProjection.at(r, 1), viewProjection.at(r, 2)};
  };
  const Vec3 w = row(3);
  const Vec3 sides[] = {w + row(0), w - row(0), w + row(1), w - row(1)};
  skyInView_.clear();
  for (size_t t = 0; t < skyTriangles_.size(); t += 3) {
    const uint16_t* tri = &skyTriangles_[t];
    bool beyond = false;
    for (const Vec3& side : sides) {
      bool allOut = true;
      for (int k = 0; k < 3; ++k) allOut = allOut && Vec3::Dot(side, skyPoints_[tri[k]]) < 0;
      beyond = beyond || allOut;
    }
    if (beyond || frame.occlusion.SkyHidden({skyPoints_[tri[0]], skyPoints_[tri[1]], skyPoints_[tri[2]]}))
      continue;
    skyInView_.insert(skyInView_.end(), tri, tri + 3);
  }
}

}  // namespace eng::gl
