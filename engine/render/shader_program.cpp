/*
 * Compiles two GLSL stages and links them into a program held by a move-only owner. Build sends
 * each stage through Compile, and a failure deletes the GL objects made so far, stores the
 * driver's log if the caller passed `error`, and yields an empty object with handle 0. Building
 * and deleting both need the GL context to be current.
 */
#include "engine/render/shader_program.h"

#include "engine/render/gl.h"

namespace Engine {

namespace {

GLuint Compile(GLenum stage, const char* defines, const char* body, std::string* error) {
  GLuint shader = glCreateShader(stage);
  // GL joins these strings with nothing between them, so non-empty `defines` must end in a newline
  // or its last line would run into the body.
  const char* sources[3] = {GlslVersionLine, defines, body};
  glShaderSource(shader, 3, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (_program) glDeleteProgram(_program);
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (_program) glDeleteProgram(_program);
    _program = other._program;
    other._program = 0;
  }
  return *this;
}

ShaderProgram ShaderProgram::Build(const char* vertexBody, const char* fragmentBody, std::string* error,
                                   const char* defines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertexBody, error);
  if (!vs) return {};
  GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return {};
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged here; GL frees them when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(program);
    return {};
  }
  return ShaderProgram(program);
}

int ShaderProgram::Uniform(const char* name) const { return _program ? glGetUniformLocation(_program, name) : -1; }

}  // namespace Engine
