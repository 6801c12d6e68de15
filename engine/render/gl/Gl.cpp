// Shader version lines and program building.
#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace eng::gl {

namespace {

// Compiles and links shader pairs for both desktop OpenGL and OpenGL ES. Program::Build puts the
// fitting ShaderHeader before each body, compiles the two stages, links them and keeps the
// program's id; on failure it stores the driver's log in `error` and releases what it had created.
// A context must be current on the calling thread throughout.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so an empty log still reads as a terminated string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  log = InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

namespace {

// One body for both: the qualifier of the colour passed on is defined in front of it.
const char* const kColorVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
uniform mat4 u_toClip;
INTERPOLATION out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_toClip * vec4(a_position, 1.0);
}
)";

const char* const kColorFragmentBody = R"(
INTERPOLATION in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() { o_color = v_color; }
)";

std::string WithInterpolation(const char* qualifier, const char* body) {
  return std::string("#define INTERPOLATION ") + qualifier + "\n" + body;
}

const std::string kFlatVertex = WithInterpolation("flat", kColorVertexBody);
const std::string kFlatFragment = WithInterpolation("flat", kColorFragmentBody);
const std::string kSmoothVertex = WithInterpolation("smooth", kColorVertexBody);
const std::string kSmoothFragment = WithInterpolation("smooth", kColorFragmentBody);

}  // namespace

const char* const kFlatColorVertex = kFlatVertex.c_str();
const char* const kFlatColorFragment = kFlatFragment.c_str();
const char* const kSmoothColorVertex = kSmoothVertex.c_str();
const char* const kSmoothColorFragment = kSmoothFragment.c_str();

std::string ShaderHeader() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // ES fragment shaders have no default float precision, so the header sets one.
  if (version && std::strncmp(version, "OpenGL ES", 9) == 0)
    return "#version 300 es\nprecision highp float;\n";
  return "#version 330 core\n";
}

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error) {
  const std::string header = ShaderHeader();
  std::string log;
  GLuint vertex = Compile(GL_VERTEX_SHADER, header + vertexBody, log);
  if (!vertex) {
    error = std::string("the ") + name + " vertex shader does not compile: " + log;
    return false;
  }
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, header + fragmentBody, log);
  if (!fragment) {
    glDeleteShader(vertex);
    error = std::string("the ") + name + " fragment shader does not compile: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // The shaders remain alive while attached, so they disappear together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  error = std::string("the ") + name + " shaders do not link: " + InfoLog(id_, true);
  glDeleteProgram(id_);
  // Zero keeps the destructor from deleting the same program again.
  id_ = 0;
  return false;
}

}  // namespace eng::gl
