#!/usr/bin/env bash
# Builds the libraries of the browser build once, for WebAssembly, from Debian's source packages:
# SDL2, Bullet, Dear ImGui and SQLite, plus the header-only libraries copied from the installed
# Debian -dev packages (GLM, nlohmann-json, fmt). The result lives in a cache outside the work tree,
# one folder per set of package versions, so a fresh clone reuses it.
#
# Usage: tools/web-deps.sh        prints the prefix folder (include/, lib/) on its last line
# Env:   PLINKOROLL_WEB_CACHE     the cache folder (default ${XDG_CACHE_HOME:-$HOME/.cache}/plinkoroll-web)
#        JOBS                     parallel build jobs
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${PLINKOROLL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/plinkoroll-web}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs Debian's node modules
mkdir -p "$cache"

# A private apt setup for source packages: /etc/apt stays untouched and any user can run it.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  >"$apt_dir/src.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/src.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)
packages=(libsdl2 bullet imgui sqlite3)

src_version() { apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'; }

if ! apt-get "${apt_opts[@]}" -qq update >/dev/null 2>&1; then
  echo "web-deps: could not refresh the source package lists; using the ones from the last run" >&2
fi
key="emcc-$(emcc -dumpversion 2>/dev/null || echo unknown)"
for p in "${packages[@]}"; do
  v=$(src_version "$p")
  [ -n "$v" ] || { echo "web-deps: no source package $p" >&2; exit 1; }
  key="$key ${p}_$v"
done
# The script's own text is part of the key: a change to the flags builds a fresh prefix.
key="$key $(sha256sum "$0" | cut -c1-12)"
name=$(echo "$key" | sha256sum | cut -c1-16)
prefix=$cache/prefix-$name
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

echo "web-deps: building the wasm libraries into $prefix ($key)" >&2
work=$cache/work-$name
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
cd "$work"
apt-get "${apt_opts[@]}" -qq source --download-only "${packages[@]}" >/dev/null
for dsc in *.dsc; do
  dpkg-source -x --no-check "$dsc" >/dev/null 2>&1
done
sdl_src=$(ls -d libsdl2-*/ | head -1)
bullet_src=$(ls -d bullet-*/ | head -1)
imgui_src=$(ls -d imgui-*/ | head -1)
sqlite_src=$(ls -d sqlite3-*/ | head -1)

# SDL2: static, no threads (the page runs without cross-origin isolation), no ccache of its own.
emcmake cmake -S "$sdl_src" -B sdl-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF >sdl-configure.log 2>&1
cmake --build sdl-build -j "$jobs" >sdl-build.log 2>&1
cmake --install sdl-build >/dev/null

# Bullet: the three libraries the game uses, single precision like Debian's native package.
emcmake cmake -S "$bullet_src" -B bullet-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
  -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_EGL=OFF \
  -DUSE_GLUT=OFF -DENABLE_VHACD=OFF -DINSTALL_LIBS=ON >bullet-configure.log 2>&1
cmake --build bullet-build -j "$jobs" --target BulletDynamics BulletCollision LinearMath >bullet-build.log 2>&1
mkdir -p "$prefix/include/bullet"
(cd "$bullet_src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
find bullet-build -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' |
  xargs -I{} cp {} "$prefix/lib/"

# Dear ImGui 1.86 with its SDL2 and OpenGL ES 3 backends, as one static library.
mkdir -p imgui-build "$prefix/include/imgui/backends"
imgui_flags=(-O2 -fwasm-exceptions -DIMGUI_IMPL_OPENGL_ES3 -I"$imgui_src" -I"$prefix/include/SDL2")
objs=()
for f in "$imgui_src"/imgui*.cpp "$imgui_src"/backends/imgui_impl_sdl.cpp "$imgui_src"/backends/imgui_impl_opengl3.cpp; do
  o=imgui-build/$(basename "$f" .cpp).o
  em++ "${imgui_flags[@]}" -c "$f" -o "$o" &
  objs+=("$o")
done
wait
emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
cp "$imgui_src"/imgui.h "$imgui_src"/imconfig.h "$imgui_src"/imgui_internal.h "$imgui_src"/imstb_*.h "$prefix/include/imgui/"
cp "$imgui_src"/backends/imgui_impl_sdl.h "$imgui_src"/backends/imgui_impl_opengl3.h \
  "$imgui_src"/backends/imgui_impl_opengl3_loader.h "$prefix/include/imgui/backends/" 2>/dev/null ||
  cp "$imgui_src"/backends/imgui_impl_sdl.h "$imgui_src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/backends/"

# SQLite: the source package has no amalgamation; make it natively (needs tclsh), compile it for wasm.
mkdir -p sqlite-native
(cd sqlite-native && "../$sqlite_src/configure" --disable-tcl >../sqlite-configure.log 2>&1 &&
  make sqlite3.c >../sqlite-make.log 2>&1)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite-native/sqlite3.c -o sqlite3.o
emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
cp sqlite-native/sqlite3.h "$prefix/include/"

# Header-only libraries from the installed Debian -dev packages (tools/packages.txt).
for d in glm nlohmann fmt; do
  cp -r "/usr/include/$d" "$prefix/include/"
done
cp /usr/include/stb/stb_image_write.h "$prefix/include/"

echo "$key" >"$prefix/.done"
cd "$cache"
rm -rf "$work"
echo "$prefix"
