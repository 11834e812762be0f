#!/usr/bin/env bash
# Stages pitwell.exe and its console twin pitwell.com with the Qt, libzip,
# zlib and MinGW runtime DLLs, the plugins they need, Qt's Chinese texts and
# the licences as a portable folder, zips it, and builds the installer with
# NSIS.
#   bash scripts/windows/package.sh BUILD_DIR QT_PREFIX LIBZIP_PREFIX
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1
qt=$2
libzip=$3
# The project's version as CMake wrote it into the build folder.
version=$(cat "$build/version.txt")
dist=$build/dist
stage=$dist/pitwell
rm -rf "$dist"
mkdir -p "$stage"/{platforms,styles,imageformats,translations,licenses}

cp "$build/pitwell.exe" "$build/pitwell.com" "$stage/"
for module in Core Gui Widgets PrintSupport; do cp "$qt/bin/Qt6$module.dll" "$stage/"; done
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
cp "$gcc_dlls/libstdc++-6.dll" "$gcc_dlls/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
# The Word document's zip container: libzip, and the zlib it deflates with.
cp "$libzip/bin/libzip.dll" /usr/x86_64-w64-mingw32/lib/zlib1.dll "$stage/"
# qwindows draws the window; qminimal serves pitwell --sheet, which opens none.
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qminimal.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$qt/plugins/imageformats/qjpeg.dll" "$stage/imageformats/"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$stage/translations/"
printf '[Paths]\nPlugins = .\nTranslations = translations\n' >"$stage/qt.conf"
x86_64-w64-mingw32-strip "$stage"/*.dll "$stage"/*/*.dll "$stage/pitwell.exe" "$stage/pitwell.com"

cp LICENSE "$stage/licenses/Pitwell-LICENSE.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/Qt-LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.txt"
{
  echo "Pitwell uses the Qt 6 libraries (Qt6Core, Qt6Gui, Qt6Widgets, Qt6PrintSupport and the"
  echo "plugins in platforms/, styles/ and imageformats/) under the GNU Lesser General Public"
  echo "License version 3 (Qt-LGPL-3.txt, which builds on GPL-3.txt). They are shared libraries:"
  echo "you may replace them with your own build of the same Qt version."
  echo
  echo "Their source is Debian's source package of qt6-base, from Debian's archive:"
  echo "  apt-get source qt6-base=$(head -1 "$qt/configure-options.txt" | sed 's/^qt6-base \([^ ]*\).*/\1/')"
  echo "It was built for x86_64-w64-mingw32 with Debian's MinGW-w64 and these CMake options:"
  tail -n +2 "$qt/configure-options.txt" | sed 's/^/  /'
  echo
  echo "libstdc++, libgcc and libwinpthread are the MinGW-w64 runtime libraries of Debian's"
  echo "gcc-mingw-w64 (GPL-3 with the GCC Runtime Library Exception) and mingw-w64 (MIT and"
  echo "zlib-style licences)."
} | sed 's/$/\r/' >"$stage/licenses/README-Qt.txt"
sed 's/$/\r/' "$libzip/LICENSE" >"$stage/licenses/libzip-LICENSE.txt"
# Debian's copyright file of the zlib package carries zlib's licence.
sed 's/$/\r/' /usr/share/doc/libz-mingw-w64/copyright >"$stage/licenses/zlib-LICENSE.txt"
{
  echo "libzip.dll is libzip $(head -1 "$libzip/configure-options.txt" | sed 's/^libzip \([^ ]*\).*/\1/'), built from"
  echo "Debian's source package for x86_64-w64-mingw32 with these CMake options:"
  tail -n +2 "$libzip/configure-options.txt" | sed 's/^/  /'
  echo "under its BSD-style licence (libzip-LICENSE.txt). zlib1.dll is Debian's libz-mingw-w64"
  echo "$(dpkg-query -W -f='${Version}' libz-mingw-w64), under the zlib licence (zlib-LICENSE.txt)."
} | sed 's/$/\r/' >"$stage/licenses/README-libzip.txt"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"

(cd "$dist" && zip -qr "pitwell-$version-windows-x64.zip" pitwell)

# What the uninstaller removes: every file the installer copies from the
# folder above, then each of its folders (deepest first), which goes only
# when empty.
uninstall_list=$build/uninstall-list.nsh
{
  (cd "$stage" && find . -type f | LC_ALL=C sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
} >"$uninstall_list"
makensis -V2 -DVERSION="$version" -DSTAGE="$(realpath "$stage")" -DOUTFILE="$(realpath "$dist")/pitwell-$version-setup.exe" \
  -DICON="$(realpath ui/resources/pitwell.ico)" -DUNINSTALL_LIST="$(realpath "$uninstall_list")" \
  packaging/windows/pitwell.nsi
ls -la "$dist"
