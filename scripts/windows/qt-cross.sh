#!/usr/bin/env bash
# Builds Qt's qtbase for 64-bit Windows (MinGW-w64) from Debian's own source
# package of qt6-base, the same version as the host Qt, and installs it into
# a cache outside the repository. The cache folder is named by a key made of
# the Qt version, the compiler and the configure options, so the build runs
# again only when one of them changes. Prints the install prefix.
#   bash scripts/windows/qt-cross.sh
# On a new machine, run it once early: it takes about 40 minutes.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
# The packages it builds with; their messages go to stderr, as stdout
# carries the prefix.
bash scripts/windows/deps.sh >&2

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)

# Tablet events need the Wintab header, which Debian's tarball leaves out.
# What Pitwell does not use is left out to keep the build short on a machine
# without the cache: OpenGL, SQL, network, D-Bus, XML, Concurrent and the GIF
# and ICO image plugins (the picture is JPEG; the .ico is only read by
# Explorer). Direct2D stays: Qt builds its DirectWrite font engine, which
# printing links against, only with it.
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_opengl=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
)

build_qt() {
  local prefix=$1 work=$2 source
  # Debian's source package of the installed version, from Debian's archive.
  source=$(bash scripts/windows/debian-source.sh qt6-base "$version" "$work")
  # Qt 6.4 leaves the dynamicgl feature on without OpenGL, and the Windows
  # platform plugin then includes the OpenGL context it no longer builds; its
  # two uses of dynamicgl are made to need OpenGL too. The only change to
  # Debian's source, also named in the package's Qt licence notes.
  sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    "$source/src/plugins/platforms/windows/qwindowswindow.cpp"
  # Qt records its toolchain file: the copy beside the installed Qt.
  cmake -S "$source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
  cmake --build "$work/build"
  cmake --install "$work/build"
  printf '%s\n' "qt6-base $version (Debian source package)" "${options[@]}" \
    "patched: src/plugins/platforms/windows/qwindowswindow.cpp, dynamicgl needs opengl" >"$prefix/configure-options.txt"
}

cached_cross_build qt6-mingw64 "${version%%+*}" build_qt "$version" "$compiler" "${options[@]}"
