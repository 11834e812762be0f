# shellcheck shell=bash
# Helpers sourced by the build and test scripts.

# Runs a command with its output kept aside: nothing shows when it
# succeeds; when it fails, all of its output does, and its status returns.
quietly() {
  local log status=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "failed ($status): $*" >&2
    cat "$log" >&2
  fi
  rm -f "$log"
  return "$status"
}

# A script's steps: `step NAME` ends the step before, printing how long it
# took, and heads the next; `step ""` ends the last.
step() {
  [ -z "${step_name:-}" ] || echo "-- $step_name: $(elapsed "$step_start")"
  step_name=$1
  step_start=$SECONDS
  [ -z "$step_name" ] || echo "== $step_name"
}

# The time since START (a value of $SECONDS), as 3m07s.
elapsed() {
  local s=$((SECONDS - $1))
  printf '%dm%02ds' $((s / 60)) $((s % 60))
}

# Runs ctest with the given options and says how many tests of the suite
# ran, passed and were skipped (a test that skips, GTEST_SKIP or its own
# skip code, is counted apart from those that passed). Returns ctest's status.
#   run_tests SUITE CTEST_OPTION...
run_tests() {
  local suite=$1 junit status=0
  shift
  junit=$(mktemp --suffix=.xml)
  ctest "$@" --output-junit "$junit" || status=$?
  # CTest's JUnit report opens with <testsuite tests= failures= disabled=
  # skipped= ...>, an attribute a line.
  local summary
  summary=$(tr '\n\t' '  ' <"$junit" | grep -m1 -o '<testsuite [^>]*>' || true)
  attribute() { sed -n "s/.* $1=\"\([0-9]*\)\".*/\1/p" <<<"$summary"; }
  local total failed disabled skipped
  total=$(attribute tests)
  failed=$(attribute failures)
  disabled=$(attribute disabled)
  skipped=$(attribute skipped)
  rm -f "$junit"
  if [ -n "$total" ]; then
    local ran=$((total - disabled))
    echo "$suite: $ran tests ran: $((ran - failed - skipped)) passed, $skipped skipped, $failed failed"
  else
    echo "$suite: ctest wrote no report (status $status)"
  fi
  return "$status"
}

# Pitwell's cache, outside the repository: the libraries cross-built for
# Windows and the Wine prefix.
pitwell_cache() {
  echo "${PITWELL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pitwell}"
}

# Where a library cross-built for Windows is kept: NAME-VERSION-KEY in the
# cache, the key made of the KEY_PARTs (the exact versions, the compiler,
# the options), one a line, and the toolchain file last. Anything that
# changes the build changes the key, and a cache made with other inputs is
# never taken for this one.
#   cross_build_prefix NAME VERSION KEY_PART...
cross_build_prefix() {
  local name=$1 version=$2 key
  shift 2
  key=$(printf '%s\n' "$@" "$(cat "$(dirname "${BASH_SOURCE[0]}")/../cmake/mingw-w64-x86_64.cmake")" |
    sha256sum | cut -c1-12)
  echo "$(pitwell_cache)/$name-$version-$key"
}

# Builds a library for Windows once for its key (cross_build_prefix) and
# prints its prefix. A prefix holding .complete, which is written last, is
# taken as it is; anything else there is an unfinished build and is built
# again. BUILD is a function called with the prefix to install into and a
# work folder of its own, $(pitwell_cache)/NAME-build; the prefix already
# holds a copy of the toolchain file, which BUILD configures with, so that
# the cache does not depend on where the repository was cloned. What BUILD
# prints goes to the log in the work folder. The work folder is removed
# once the build is complete; a build that fails leaves it, with its log,
# and says where that is.
#   cached_cross_build NAME VERSION BUILD KEY_PART...
cached_cross_build() {
  # BUILD sees these locals (bash scopes names dynamically), so none of
  # them may shadow a name of the caller's that BUILD reads, as version.
  local cross_name=$1 cross_version=$2 cross_build=$3 cross_prefix
  shift 3
  cross_prefix=$(cross_build_prefix "$cross_name" "$cross_version" "$@")
  if [ -f "$cross_prefix/.complete" ]; then
    echo "$cross_prefix"
    return 0
  fi

  local cross_work cross_log cross_status cross_errexit=""
  cross_work=$(pitwell_cache)/$cross_name-build
  cross_log=$cross_work/build.log
  rm -rf "$cross_work" "$cross_prefix"
  mkdir -p "$cross_work" "$cross_prefix"
  cp "$(dirname "${BASH_SOURCE[0]}")/../cmake/mingw-w64-x86_64.cmake" "$cross_prefix/mingw-w64-x86_64.cmake"
  echo "building $cross_name $cross_version for Windows into $cross_prefix (log: $cross_log)" >&2
  # BUILD stops at its first failing command, in a subshell with errexit,
  # whose status is read with errexit off out here. (Bash ignores errexit
  # in whatever a condition runs, so this is called as a plain command,
  # never in an if, || or &&.)
  [[ $- == *e* ]] && cross_errexit=1
  set +e
  (
    set -e
    "$cross_build" "$cross_prefix" "$cross_work"
  ) >"$cross_log" 2>&1
  cross_status=$?
  [ -z "$cross_errexit" ] || set -e
  if [ "$cross_status" -ne 0 ]; then
    tail -n 25 "$cross_log" >&2
    echo "building $cross_name $cross_version for Windows failed ($cross_status); the whole log: $cross_log" >&2
    return "$cross_status"
  fi
  rm -rf "$cross_work"
  touch "$cross_prefix/.complete"
  echo "$cross_prefix"
}
