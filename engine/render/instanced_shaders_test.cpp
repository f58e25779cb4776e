/*
 * Checks that the renderer's shader bodies compile and link in both dialects they are written for.
 * The first test makes its own hidden GLES 3 context, fetches the GL calls from it and builds each
 * vertex and fragment pair by hand. The second builds the mesh program through ShaderProgram on
 * the GlTest fixture, then feeds it a bad fragment body. Nothing is drawn: the verdict comes from
 * compile and link status, with the driver's log as the failure message.
 */
#include "engine/render/instanced_shaders.h"

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/gl.h"
#include "engine/render/shader_program.h"
#include "engine/render/render_test_support.h"

namespace Engine {
namespace {

// The phone build compiles the same bodies as GLSL ES 3.00. Mesa makes GLES 3 contexts too, so
// check here that nothing desktop-only crept in.
TEST(InstancedShaders, CompileAndLinkAsGlslEs300) {
  // The last argument 0 keeps a driver already set in the environment. This has to precede the
  // video init, which reads the variable.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // GL attributes are global to SDL and take effect at window and context creation, so they are
  // cleared before use and again afterwards, or a later test would inherit the ES profile.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("gles", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  SDL_GL_ResetAttributes();
  // A null context covers a failed window too. GTEST_SKIP returns from the test, so cleanup has to
  // come first.
  if (!context) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no GLES 3 context here: " << SDL_GetError();
  }
  // Only the few entry points needed, straight from the context (glad is loaded for desktop GL).
  auto createShader = reinterpret_cast<PFNGLCREATESHADERPROC>(SDL_GL_GetProcAddress("glCreateShader"));
  auto shaderSource = reinterpret_cast<PFNGLSHADERSOURCEPROC>(SDL_GL_GetProcAddress("glShaderSource"));
  auto compileShader = reinterpret_cast<PFNGLCOMPILESHADERPROC>(SDL_GL_GetProcAddress("glCompileShader"));
  auto getShaderiv = reinterpret_cast<PFNGLGETSHADERIVPROC>(SDL_GL_GetProcAddress("glGetShaderiv"));
  auto getShaderInfoLog = reinterpret_cast<PFNGLGETSHADERINFOLOGPROC>(SDL_GL_GetProcAddress("glGetShaderInfoLog"));
  auto createProgram = reinterpret_cast<PFNGLCREATEPROGRAMPROC>(SDL_GL_GetProcAddress("glCreateProgram"));
  auto attachShader = reinterpret_cast<PFNGLATTACHSHADERPROC>(SDL_GL_GetProcAddress("glAttachShader"));
  auto linkProgram = reinterpret_cast<PFNGLLINKPROGRAMPROC>(SDL_GL_GetProcAddress("glLinkProgram"));
  auto getProgramiv = reinterpret_cast<PFNGLGETPROGRAMIVPROC>(SDL_GL_GetProcAddress("glGetProgramiv"));
  auto getProgramInfoLog = reinterpret_cast<PFNGLGETPROGRAMINFOLOGPROC>(SDL_GL_GetProcAddress("glGetProgramInfoLog"));

  auto compile = [&](GLenum stage, const char* define, const char* body) {
    GLuint shader = createShader(stage);
    // GL joins the three strings in order: #version must lead, and the define must precede the
    // body that uses SHADING.
    const char* sources[3] = {"#version 300 es\n", define, body};
    shaderSource(shader, 3, sources, nullptr);
    compileShader(shader);
    GLint ok = 0;
    getShaderiv(shader, GL_COMPILE_STATUS, &ok);
    char log[1024] = {};
    getShaderInfoLog(shader, sizeof(log), nullptr, log);
    // EXPECT lets the lambda still return its shader, so the link and the remaining pairs are
    // tried too.
    EXPECT_TRUE(ok) << (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") << log;
    return shader;
  };
  struct Pair {
    const char* define;
    const char* vertex;
    const char* fragment;
  };
  // Both shadings of the meshes, the shadow map's depth pass and the sky.
  const Pair pairs[] = {{SmoothShadingDefine, InstancedVertexShader, InstancedFragmentShader},
                        {FlatShadingDefine, InstancedVertexShader, InstancedFragmentShader},
                        {"", ShadowVertexShader, ShadowFragmentShader},
                        {"", SkyVertexShader, SkyFragmentShader}};
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.vertex);
    GLuint program = createProgram();
    // Both stages get the same define, since a flat output must meet a flat input.
    attachShader(program, compile(GL_VERTEX_SHADER, pair.define, pair.vertex));
    attachShader(program, compile(GL_FRAGMENT_SHADER, pair.define, pair.fragment));
    linkProgram(program);
    GLint ok = 0;
    getProgramiv(program, GL_LINK_STATUS, &ok);
    char log[1024] = {};
    getProgramInfoLog(program, sizeof(log), nullptr, log);
    EXPECT_TRUE(ok) << log;
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The desktop build of the same bodies goes through ShaderProgram; a broken body is refused with
// the compiler's words, not a crash.
using ShaderProgramTest = GlTest;

TEST_F(ShaderProgramTest, BuildsBothShadingsAndReportsErrors) {
  for (const char* define : {SmoothShadingDefine, FlatShadingDefine}) {
    std::string error;
    ShaderProgram p = ShaderProgram::Build(InstancedVertexShader, InstancedFragmentShader, &error, define);
    EXPECT_TRUE(p.Valid()) << error;
    EXPECT_GE(p.Uniform("uViewProjection"), 0);
    EXPECT_EQ(p.Uniform("uNoSuchThing"), -1);
  }
  std::string error;
  // The vertex body is the good one, so the error has to come from the undeclared name in the
  // fragment stage.
  ShaderProgram broken = ShaderProgram::Build(InstancedVertexShader, "void main() { nonsense; }", &error,
                                              SmoothShadingDefine);
  EXPECT_FALSE(broken.Valid());
  // Only the stage's name is matched, because the compiler's wording differs between drivers.
  EXPECT_NE(error.find("fragment shader"), std::string::npos) << error;
}

}  // namespace
}  // namespace Engine
