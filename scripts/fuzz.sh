#!/usr/bin/env bash
# Builds the fuzzers (the "fuzz" preset, clang with libFuzzer, ASan and UBSan) and runs each
# for SECONDS on a seed corpus made from the built content, then prints one line per
# target:  fuzzer=NAME execs=N crashes=C
#
#   scripts/fuzz.sh [-j PARALLEL] [-n INPUTS] SECONDS [TARGET...]
#
# PARALLEL targets run at once (1 by default, each on one core); a target stops after
# SECONDS or, with -n, after INPUTS inputs, whichever comes first. Each target keeps its
# growing corpus and any failing input under build/fuzz/runs/NAME/; an input that failed
# belongs in fuzz/regressions/NAME/, where `make test` replays it.
set -euo pipefail

parallel=1
if [ "${1:-}" = "-j" ]; then
  parallel=${2:?-j needs a number}
  shift 2
fi
runs=-1
if [ "${1:-}" = "-n" ]; then
  runs=${2:?-n needs a number}
  shift 2
fi
seconds=${1:?usage: scripts/fuzz.sh [-j PARALLEL] [-n INPUTS] SECONDS [TARGET...]}
shift
all_targets=(property_list layout level animation_pack particle save picture text_table data_table sprite_sheet
  command_line content_index)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if ! command -v clang++ >/dev/null; then
  echo "Fuzzing needs clang with libFuzzer. Install it with:" >&2
  echo "  sudo apt-get install -y clang libclang-rt-dev" >&2
  exit 1
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(( parallel > 2 ? parallel : 2 ))" >/dev/null

# The seeds come from the built content: the test build's, else the release build's,
# else the release build's content is baked now.
content=""
for candidate in build/test/content build/release/content; do
  if [ -f "$candidate/level/levelinfo.plist" ]; then content=$candidate; break; fi
done
if [ -z "$content" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target content >/dev/null
  content=build/release/content
fi

work=build/fuzz/runs
seeds_for() {
  local name=$1 seeds=$work/$1/seeds
  rm -rf "$seeds"
  mkdir -p "$seeds"
  case $name in
    property_list) find "$content" -name '*.plist' -exec cp --backup=numbered -t "$seeds" {} + ;;
    layout) find "$content" -name '*.csb' -exec cp -t "$seeds" {} + ;;
    level) cp "$content"/level/*.plist "$content"/level/endless/*.plist "$seeds" 2>/dev/null || true
      rm -f "$seeds/levelinfo.plist" ;;
    animation_pack) cp "$content"/objects.xml "$content"/dino/*.xml "$seeds" ;;
    particle)
      find "$content" -maxdepth 2 -name '*.plist' -path '*particle*' -exec cp -t "$seeds" {} +
      cp "$content"/explosion.plist "$content"/SmokeParticle.plist "$seeds" 2>/dev/null || true
      # The same effects with their picture inside the file, as designers ship them.
      python3 - "$seeds" "$content/particles" <<'PY'
import base64, glob, gzip, os, re, sys
seeds, pictures = sys.argv[1], sys.argv[2]
small = sorted(glob.glob(os.path.join(pictures, '*.png')), key=os.path.getsize)[:1]
if small:
    data = base64.b64encode(gzip.compress(open(small[0], 'rb').read())).decode()
    for path in glob.glob(os.path.join(seeds, '*.plist')):
        text = open(path).read()
        embedded = re.sub(r'</dict>\s*</plist>\s*$',
                          '<key>textureImageData</key><string>%s</string></dict></plist>' % data, text)
        open(path + '.embedded', 'w').write(embedded)
PY
      ;;
    save) cp fuzz/seeds/save/* "$seeds" ;;
    picture) find "$content" -name '*.png' -size -512k -exec cp --backup=numbered -t "$seeds" {} + ;;
    text_table) cp "$content"/localize/*.plist "$seeds" ;;
    data_table)
      # The first byte picks the table: 0 the level catalogue, 1 the upgrade table, 2 the
      # sidekicks, 3 the main dinosaurs.
      local n=0
      for table in level/levelinfo.plist listUpgradeInfo.plist listDino.plist listMainDino.plist; do
        { printf "\\$(printf %03o $n)"; cat "$content/$table"; } >"$seeds/table-$n"
        n=$((n + 1))
      done ;;
    sprite_sheet)
      # Every property list with frames is a sheet.
      grep -rl --include='*.plist' '<key>frames</key>' "$content" | xargs cp --backup=numbered -t "$seeds" ;;
    content_index)
      # The built index, and a few lines of it.
      cp "$content/content.index" "$seeds/whole"
      head -5 "$content/content.index" >"$seeds/start" ;;
    command_line)
      printf -- '--size\x001280x720\x00--data-dir\x00/tmp/x' >"$seeds/size-and-folder"
      printf -- '--fullscreen\x00--windowed\x00--frame-log=f' >"$seeds/switches"
      printf -- '--help' >"$seeds/help"
      printf -- '--size=99999x1' >"$seeds/bad-size" ;;
  esac
  if [ -d "fuzz/regressions/$name" ]; then cp fuzz/regressions/"$name"/* "$seeds"; fi
}

run_target() {
  local name=$1 dir=$work/$1
  mkdir -p "$dir/corpus" "$dir/artifacts"
  seeds_for "$name"
  local before
  before=$(find "$dir/artifacts" -type f | wc -l)
  "build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/artifacts/" -print_final_stats=1 "$dir/corpus" "$dir/seeds" >"$dir/log" 2>&1 || true
  local execs crashes
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  crashes=$(( $(find "$dir/artifacts" -type f | wc -l) - before ))
  echo "fuzzer=$name execs=${execs:-0} crashes=$crashes"
}

running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
