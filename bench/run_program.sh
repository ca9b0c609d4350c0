#!/bin/sh
# Whole runs of the program over the given feature files (a generated one when none is given):
# wall time, throughput in MB of source per second (MB = 10^6 bytes) and peak memory of the
# binary output, the JSON output, and the binary output read back from standard input.
# Usage: bench/run_program.sh [-h] [-b build-dir] [FILE...]; the build folder defaults to the
# repository's build/, wherever the script is run from.
set -eu

usage() {
  echo "usage: $0 [-h] [-b build-dir] [FILE...]"
  echo "  -b build-dir  the build folder holding cmd/solvard (default: $default_build)"
  echo "  FILE...       feature files to run over (default: a generated one)"
}

default_build=$(cd "$(dirname "$0")/.." && pwd)/build
build=$default_build
while getopts hb: option; do
  case $option in
    h) usage; exit 0 ;;
    b) build=$OPTARG ;;
    *) usage >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

program="$build/cmd/solvard"
[ -x "$program" ] || { echo "$0: no program at $program" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The generated default: this many scenarios, half of them outlines with two example rows.
generated_scenarios=20000

generate() {
  awk -v n="$generated_scenarios" 'BEGIN {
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
  }' > "$1"
}

if [ $# -eq 0 ]; then
  generate "$work/generated.feature"
  set -- "$work/generated.feature"
fi

source_bytes=$(cat -- "$@" | wc -c)
echo "source: $source_bytes bytes in $# file(s)"

# measure LABEL INPUT OUTPUT COMMAND...: runs COMMAND with INPUT on standard input and OUTPUT
# on standard output, and prints its wall time, throughput over the source bytes and peak
# resident memory.
measure() {
  label=$1 input=$2 output=$3
  shift 3
  /usr/bin/time -o "$work/time" -f "%e %M" "$@" < "$input" > "$output"
  read -r seconds peak_kb < "$work/time"
  awk -v label="$label" -v s="$seconds" -v kb="$peak_kb" -v bytes="$source_bytes" 'BEGIN {
    rate = s > 0 ? sprintf("%.1f MB/s", bytes / 1e6 / s) : "too fast to time"
    printf "%-14s %8.2f s  %16s  %8.1f MiB peak\n", label ":", s, rate, kb / 1024
  }'
}

measure "binary output" /dev/null "$work/out.bin" "$program" -- "$@"
measure "json output" /dev/null "$work/out.json" "$program" -json -- "$@"
measure "binary input" "$work/out.bin" "$work/again.bin" "$program"
if cmp -s "$work/out.bin" "$work/again.bin"; then
  echo "binary round trip: same bytes"
else
  echo "binary round trip: the bytes differ"
fi
echo "output: $(wc -c < "$work/out.bin") bytes binary, $(wc -c < "$work/out.json") bytes JSON"
