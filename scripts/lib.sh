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
