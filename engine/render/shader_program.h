#pragma once
// A linked GL program from a vertex and a fragment shader body; the #version line is added here,
// so the same bodies build for desktop GL 3.3 core and for GLES 3.0.

#include <string>

namespace Engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept : _program(other._program) { other._program = 0; }
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; on failure returns an empty program and the compiler's log in `error`.
  // `defines` (lines of #define) goes right after the #version line of both stages.
  static ShaderProgram Build(const char* vertexBody, const char* fragmentBody, std::string* error,
                             const char* defines = "");

  bool Valid() const { return _program != 0; }
  unsigned Id() const { return _program; }
  // -1 when the uniform does not exist (or was optimised away).
  int Uniform(const char* name) const;

 private:
  explicit ShaderProgram(unsigned program) : _program(program) {}
  unsigned _program = 0;
};

}  // namespace Engine
