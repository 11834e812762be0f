#!/usr/bin/env bash
# Proves the installer and its uninstaller under Wine, silently:
#   1. into a folder given with /D= that already holds a user's file: Pitwell
#      lands in that folder, its console twin answers there, and uninstalling
#      removes Pitwell's files and leaves the user's file and folder;
#   2. into a new folder, which uninstalling removes with everything in it.
#   bash scripts/windows/installer-check.sh DIST_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
dist=$1
setup=$(realpath "$(ls "$dist"/pitwell-*-setup.exe)")
portable=$dist/pitwell
source scripts/windows/wine-env.sh
# Chinese folder names reach Wine's command line intact only from a UTF-8
# locale.
export LC_ALL=C.UTF-8
drive_c=$WINEPREFIX/drive_c

fail() {
  echo "installer check: $*" >&2
  exit 1
}

# Pitwell's files as the portable folder has them, relative to it.
mapfile -t pitwell_files < <(cd "$portable" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)

install_into() {
  # /D= takes the rest of the command line, unquoted, and must come last.
  wine "$setup" /S /CurrentUser "/D=C:\\$1" || fail "the installer exited with $?"
  wineserver -w
  local file
  for file in "${pitwell_files[@]}" uninstall.exe; do
    [ -f "$drive_c/$1/$file" ] || fail "$file is not in C:\\$1"
  done
}

# The uninstaller copies itself to %TEMP% and exits at once; its copy does
# the work, and wineserver -w waits for that copy too.
uninstall_from() {
  wine "C:\\$1\\uninstall.exe" /S /CurrentUser || fail "the uninstaller exited with $?"
  wineserver -w
}

# 1. A folder the user already keeps files in.
tools=工具
rm -rf "${drive_c:?}/$tools"
mkdir -p "$drive_c/$tools"
echo "用户自己的文件" >"$drive_c/$tools/笔记.txt"
install_into "$tools"
echo "installed into C:\\$tools beside the user's file"
version=$(wine "C:\\$tools\\pitwell.com" --version | tr -d '\r')
[[ $version == "pitwell "* ]] || fail "pitwell.com --version printed '$version'"
status=0
wine "C:\\$tools\\pitwell.com" --frobnicate >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "pitwell.com --frobnicate exited with $status, not 2"
echo "the installed pitwell.com prints '$version' and exits 2 on a bad option"
uninstall_from "$tools"
[ "$(cat "$drive_c/$tools/笔记.txt" 2>/dev/null)" = "用户自己的文件" ] || fail "the user's file is gone or changed"
left=$(cd "$drive_c/$tools" && find . -mindepth 1 | sed 's|^\./||')
[ "$left" = "笔记.txt" ] || fail "uninstalling left more than the user's file: $(echo "$left" | tr '\n' ' ')"
echo "uninstalled: the user's file is still there, Pitwell's files are gone"
rm -rf "${drive_c:?}/$tools"

# 2. A new folder.
fresh=Pitwell测试
rm -rf "${drive_c:?}/$fresh"
install_into "$fresh"
uninstall_from "$fresh"
[ ! -e "$drive_c/$fresh" ] || fail "uninstalling left C:\\$fresh: $(ls -A "$drive_c/$fresh" | tr '\n' ' ')"
echo "installed into a new folder and uninstalled: the folder is gone"
