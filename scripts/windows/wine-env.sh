# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine: the Wine
# prefix in Pitwell's cache (~/.cache/pitwell, or $PITWELL_CACHE, or
# $PITWELL_WINEPREFIX or $WINEPREFIX itself), set up once, to its end.
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
export WINEPREFIX=${WINEPREFIX:-${PITWELL_WINEPREFIX:-$(pitwell_cache)/wineprefix}}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
# A new prefix takes Wine a minute or more to set up. That is done here,
# first and to its end, so that no caller's time limit is spent on it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot --init >/dev/null 2>&1
  wineserver -w
fi
