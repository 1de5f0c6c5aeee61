#!/usr/bin/env bash
# InstallTest.sh <build tree> <desktop-file-validate> <appstreamcli>
set -euo pipefail

build=$1
desktop_validate=$2
appstream=$3
id=org.tarvok.Stompolis

work=$(mktemp -d "${TMPDIR:-/tmp}/stompolis-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the installed game from the other folder; leaves its exit status in $status and
# everything it printed in $work/out.
play() {
  status=0
  (cd "$elsewhere" && "$@") >"$work/out" 2>&1 || status=$?
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# What the desktop sees.
[ -x "$prefix/bin/stompolis" ] || fail "no bin/stompolis"
[ -f "$prefix/share/stompolis/content.index" ] || fail "no content in share/stompolis"
"$desktop_validate" "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
"$appstream" validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metadata does not validate"
for size in 48 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}px icon"
  # A PNG's width and height are big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}px icon is ${width}x${height}"
done

# The command line.
play "$prefix/bin/stompolis" --help
[ "$status" = 0 ] && grep -q -- "--data-dir DIR" "$work/out" || fail "--help: status $status: $(cat "$work/out")"
play "$prefix/bin/stompolis" --no-such-option
[ "$status" = 2 ] && grep -q "Usage: stompolis" "$work/out" || fail "a bad option: status $status"
touch "$work/a-file"
play "$prefix/bin/stompolis" --data-dir "$work/a-file"
[ "$status" = 2 ] && grep -q "a-file: not a folder" "$work/out" || fail "--data-dir on a file: status $status"

# The first start, from another working folder, with the saves in a folder of its own.
play "$prefix/bin/stompolis" --quit-at-menu --data-dir "$work/saves"
[ "$status" = 0 ] || fail "the installed game did not start (status $status): $(cat "$work/out")"
grep -q "the main menu is up" "$work/out" || fail "the installed game never reached the main menu"
[ -f "$work/saves/SaveGame.xml" ] || fail "nothing was saved in --data-dir"

# A prefix moved elsewhere still finds its content.
mv "$prefix" "$work/moved"
prefix=$work/moved
play "$prefix/bin/stompolis" --quit-at-menu --data-dir "$work/saves"
[ "$status" = 0 ] || fail "the moved installation did not start (status $status): $(cat "$work/out")"

# A broken installation says so once, naming the file, and starts nothing.
expect_refusal() {
  local what=$1
  local named=$2
  play "$prefix/bin/stompolis" --data-dir "$work/saves"
  [ "$status" = 1 ] || fail "$what: status $status, not 1: $(cat "$work/out")"
  grep -qF -- "$named" "$work/out" || fail "$what: the message does not name $named: $(cat "$work/out")"
  ! grep -q "CONTENT:\|RENDER:" "$work/out" || fail "$what: the game went on: $(cat "$work/out")"
}
content=$prefix/share/stompolis
printf '<UILayout version="1"><Node name="MainMenuScene">' >"$content/MainMenuScene.csb"
expect_refusal "a broken layout" "$content/MainMenuScene.csb is broken"
rm "$content/gui/splashscreen.png"
expect_refusal "a missing file" "the first missing file is gui/splashscreen.png"
rm -r "$content"
expect_refusal "no content" "$content/"
echo "install: every check passed"
