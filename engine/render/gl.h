#pragma once
// OpenGL for this folder only: the glad loader generated at build time, and the one line that
// differs between the desktop (GL 3.3 core) and the phone (GLES 3.0) shaders.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // the browser's WebGL 2: declared by emscripten, nothing to load
#else
#include <glad/gl.h>
#endif

namespace Engine {

#ifdef PLINKOROLL_GLES
inline constexpr const char* GlslVersionLine = "#version 300 es\n";
#else
inline constexpr const char* GlslVersionLine = "#version 330 core\n";
#endif

}  // namespace Engine
