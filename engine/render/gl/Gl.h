// The OpenGL entry points the renderer uses: the core profile's, as the system's libGL exports
// them. Shaders are written for GLSL 3.30 core and OpenGL ES 3.00 alike; ShaderHeader() gives the
// version line (and ES precision) of the context in use.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>

namespace eng::gl {

// Call with a current context.
std::string ShaderHeader();

// Coloured geometry: the position at attribute 0, the colour at attribute 2, placed by the matrix
// `u_toClip`. Flat takes each primitive's colour whole from its last vertex (nothing to
// interpolate; the plain UI quads); smooth blends the corners' colours across it (the scene's
// shapes, lit per vertex, so light falls off softly across a face).
extern const char* const kFlatColorVertex;
extern const char* const kFlatColorFragment;
extern const char* const kSmoothColorVertex;
extern const char* const kSmoothColorFragment;

// A program of a vertex and a fragment shader; the bodies follow ShaderHeader().
class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // False with `error` naming the shader and quoting the compiler's log.
  bool Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error);
  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace eng::gl
