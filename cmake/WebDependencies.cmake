# The browser build's libraries: built for WebAssembly by tools/web-deps.sh into a prefix outside
# the work tree (PLINKOROLL_WEB_PREFIX), and given the same target names as the desktop build's
# Debian packages, so the layers' CMake files stay the same.
set(PLINKOROLL_WEB_PREFIX "" CACHE PATH "Prefix of the wasm libraries (tools/web-deps.sh prints it)")
if(NOT EXISTS "${PLINKOROLL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "PLINKOROLL_WEB_PREFIX must name the folder tools/web-deps.sh built (got '${PLINKOROLL_WEB_PREFIX}')")
endif()
set(_inc "${PLINKOROLL_WEB_PREFIX}/include")
set(_lib "${PLINKOROLL_WEB_PREFIX}/lib")

# What libc++ 13 lacks of C++20 (<coroutine>), ahead of the system headers.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# Exceptions on every compile step: a throw in code built without them aborts the page. They are
# WebAssembly's own (try/catch in the wasm, nothing to pay until a throw); emcc's default ones route
# every call that may throw under a destructor or a catch through a JavaScript trampoline.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

function(_web_library name)
  cmake_parse_arguments(ARG "NOT_SYSTEM" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(NOT ARG_NOT_SYSTEM)
    set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

_web_library(Threads::Threads)  # no threads in the page
_web_library(fmt::fmt INCLUDES "${_inc}" DEFINES FMT_HEADER_ONLY)
_web_library(nlohmann_json::nlohmann_json INCLUDES "${_inc}")
_web_library(glm::glm INCLUDES "${_inc}")
_web_library(SQLite::SQLite3 INCLUDES "${_inc}" LIBS "${_lib}/libsqlite3.a")
# SDL2 and ImGui as -I: emcc's own system folders hold SDL 1's SDL.h, which must not win.
_web_library(SDL2::SDL2 NOT_SYSTEM INCLUDES "${_inc}/SDL2" LIBS "${_lib}/libSDL2.a")
_web_library(OpenGL::GL LIBS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
_web_library(PkgConfig::IMGUI NOT_SYSTEM INCLUDES "${_inc}/imgui;${_inc}/SDL2" LIBS "${_lib}/libimgui.a;SDL2::SDL2"
  DEFINES IMGUI_IMPL_OPENGL_ES3)
# stb_image_write's code is compiled once, in web/stb_image_write.c.
add_library(plinkoroll_web_stb STATIC "${CMAKE_SOURCE_DIR}/web/stb_image_write.c")
target_include_directories(plinkoroll_web_stb SYSTEM PUBLIC "${_inc}")
add_library(PkgConfig::STB ALIAS plinkoroll_web_stb)
add_library(PkgConfig::APP_STB ALIAS plinkoroll_web_stb)

add_library(plinkoroll_bullet INTERFACE)
target_include_directories(plinkoroll_bullet SYSTEM INTERFACE "${_inc}/bullet")
# Dynamics before Collision before LinearMath: the static libraries resolve in that order.
target_link_libraries(plinkoroll_bullet INTERFACE
  "${_lib}/libBulletDynamics.a" "${_lib}/libBulletCollision.a" "${_lib}/libLinearMath.a")
