#!/usr/bin/env bash
# After a run of the suite under Wine that failed: when the output of every
# failed test shows that Wine could not start its program, or is empty,
# those tests are listed and run once more, by name, and one that fails
# again fails; any other failure fails at once. Reads CTest's record of that run in
# BUILD_DIR/Testing/Temporary.
#   bash scripts/windows/rerun-unstarted.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
build=$1
record=$build/Testing/Temporary

# What Wine (8) prints, whatever WINEDEBUG says, when it cannot start a
# program: its loader could not load ntdll or kernel32 or open the program,
# or it could not start or reach its wine server. A program that did start
# and then failed reads otherwise ("wine: Unhandled page fault ..." when it
# crashed, "wine: Call from ... to unimplemented function" when it needs
# what Wine lacks), as does every failure of the program's own. The line
# may be indented: the command-line checks quote a failed run's output in
# a CMake message.
wine_cannot_start='^ *(wine client error:|wine: (could not (load|find|exec) |failed to (create main module|open|start|load) |__wine_main function not found|a wine server seems to be running|for some mysterious reason, the wine server))'

failed=()
[ ! -f "$record/LastTestsFailed.log" ] || mapfile -t failed < <(cut -d: -f2- "$record/LastTestsFailed.log")
if [ ${#failed[@]} -eq 0 ]; then
  echo "The suite failed under Wine with no test named as failing (see ctest's messages above)."
  exit 1
fi

# A test that failed having printed nothing at all never reached its
# program's main either: every test program here prints its framework's
# banner and flushes it before its first test runs. Seen twice in one CI run,
# in two pure tests, each failing in its usual time with no output.
#
# CTest's log has each test's output between "Output:" and "<end of output>",
# under a line "I/N Test: NAME"; a line of dashes opens the output.
declare -A unstarted=()
while IFS= read -r name; do
  unstarted[$name]=1
done < <(awk -v cannot_start="$wine_cannot_start" '
  match($0, /^[0-9]+\/[0-9]+ Test: /) { name = substr($0, RLENGTH + 1); next }
  $0 == "Output:" { output = 1; printed = 0; next }
  output && $0 == "<end of output>" { if (!printed) print name; output = 0; next }
  output && /^-+$/ && !printed { next }
  output && $0 ~ cannot_start { print name; output = 0; next }
  output && $0 != "" { printed = 1 }
' "$record/LastTest.log")

others=()
for name in "${failed[@]}"; do
  [ -n "${unstarted[$name]:-}" ] || others+=("$name")
done
if [ ${#others[@]} -gt 0 ]; then
  echo "== tests that failed under Wine:"
  printf '  %s\n' "${others[@]}"
  if [ ${#others[@]} -lt ${#failed[@]} ]; then
    echo "   (and $((${#failed[@]} - ${#others[@]})) that Wine could not start, not run again)"
  fi
  exit 1
fi

echo "== tests whose program Wine could not start, run again:"
printf '  %s\n' "${failed[@]}"
run_tests "Windows suite, the tests Wine could not start, again" --test-dir "$build" --output-on-failure --rerun-failed
