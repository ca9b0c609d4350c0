#!/bin/sh
# Whole runs of the program over a generated feature file: wall time and peak memory of the
# binary output, the JSON output, and the binary output read back from standard input.
# Usage: bench/run_program.sh [build-dir] [scenarios]
set -eu
build=${1:-build}
scenarios=${2:-20000}
program="$build/cmd/solvard"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$scenarios" 'BEGIN {
  print "@suite\nFeature: Generated\n  Background:\n    Given a fresh system\n"
  for (s = 0; s < n; s++) {
    if (s % 2) {
      printf "  @t%d\n  Scenario Outline: outline %d\n    When I enter \"<v>\"\n", s, s
      print "    Then I see:\n      | a | b |\n      | <v> | 2 |\n"
      print "    Examples:\n      | v |\n      | x |\n      | y |\n"
    } else {
      printf "  Scenario: plain %d\n    When I do step %d\n", s, s
      print "    Then the text is:\n      \"\"\"\n      some text\n      \"\"\"\n"
    }
  }
}' > "$work/big.feature"

measure() {
  label=$1
  shift
  /usr/bin/time -f "$label: %e s, %M KB peak" "$@"
}

echo "source: $(wc -c < "$work/big.feature") bytes, $scenarios scenarios"
measure "binary output" "$program" "$work/big.feature" > "$work/out.bin"
measure "json output" "$program" -json "$work/big.feature" > "$work/out.json"
measure "binary input" "$program" < "$work/out.bin" > "$work/again.bin"
cmp -s "$work/out.bin" "$work/again.bin" && echo "binary round trip: same bytes"
echo "output: $(wc -c < "$work/out.bin") bytes binary, $(wc -c < "$work/out.json") bytes JSON"
