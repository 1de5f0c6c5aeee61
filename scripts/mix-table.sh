#!/bin/sh
# The mix of whole police levels as a table: each level played by the bot in real time with
# the game's output recorded through SDL's disk audio driver (bench/mix.cpp), the levels side
# by side, one row each.
#
#   scripts/mix-table.sh [--bench PATH] [LEVEL...]     (levels count from 1; default 2 4 7 16)
#
# The release build's bench_mix by default (cmake --build --preset release --target bench_mix);
# --bench names another, e.g. one built from an earlier commit, for a before-and-after table.
# The levels play at once, so the table takes as long as the longest of them (about three
# minutes by default).
set -eu
bench="$(dirname "$0")/../build/release/bench/bench_mix"
if [ "${1:-}" = "--bench" ]; then
  bench="$2"
  shift 2
fi
[ $# -gt 0 ] || set -- 2 4 7 16
[ -x "$bench" ] || { echo "mix-table: no $bench; build the release preset's bench_mix" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for level in "$@"; do
  "$bench" --level "$level" --keep "$work/$level.raw" >"$work/$level.out" 2>"$work/$level.err" &
done
wait

# key=value → the value of one key ("peak_dbfs>=" keeps its sign of a lower bound).
value() { tr ' ' '\n' <"$1" | sed -n "s/^$2\([>=]*\)=\{0,1\}\(.*\)/\1\2/p" | sed 's/^=//' | head -n 1; }

echo "| level | result | seconds | peak dBFS before the limiter | 100 ms windows limited by > 1 dB | bent at all | bites heard | duplicate starts | police shots a minute | bite over music (dB) |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for level in "$@"; do
  out="$work/$level.out"
  grep -q '^level=' "$out" || { echo "| $level | did not run: $(tail -n 1 "$work/$level.err") |"; continue; }
  line="$(grep '^level=' "$out")"
  printf '%s\n' "$line" >"$out"
  echo "| $level | $(value "$out" result) | $(value "$out" seconds) | $(value "$out" peak_dbfs) | $(value "$out" limited_windows) | $(value "$out" bent_windows) | $(value "$out" bite_starts) | $(value "$out" bite_duplicates) | $(value "$out" police_shots_min) | $(value "$out" bite_over_music_db) |"
done
