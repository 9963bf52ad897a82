#!/usr/bin/env bash
# Screenshots of the installer and the uninstaller in an X server (run under xvfb-run): every
# wizard page, the folder question, the cancel question, the success box and the uninstaller's
# dialog, driven with xdotool through a real installation from a copy of the medium into a
# temporary home, then the removal. The home's path holds "&" and "@" and is longer than the
# folder field; a panel takes the top rows of the screen from the desktop's work area.
# Leaves the pictures in OUTFOLDER.
# Usage: setup_screens.sh MEDIUM OUTFOLDER
set -u
medium="$1"
out="$2"
if ! command -v xdotool >/dev/null 2>&1 || ! command -v import >/dev/null 2>&1; then
  echo "xdotool or import missing: skipped"; exit 0
fi
mkdir -p "$out"
work="$(mktemp -d)"
trap 'kill $pid $panel 2>/dev/null; rm -rf "$work"' EXIT
pid=""
panel=""
home="$work/x&y@z-and-some-more/home"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" TAMRISK_KEYSTORE_DIR="$work/keys"
mkdir -p "$XDG_DATA_HOME" "$work/stub"
# The installer opens the Start-menu folder with xdg-open: a stub notes the call instead.
printf '#!/bin/sh\necho "$@" >> "%s/opened.txt"\n' "$work" > "$work/stub/xdg-open"
chmod +x "$work/stub/xdg-open"
export PATH="$work/stub:$PATH"
cp -r "$medium" "$work/medium"
fail=0
read -r sw sh < <(xdotool getdisplaygeometry)
# The panel: 30 rows at the top that the work area leaves out.
python3 "$(dirname "$0")/work_area.py" 0 30 "$sw" $((sh - 30)) > "$work/panel.txt" 2>&1 &
panel=$!
for _ in $(seq 40); do grep -q set "$work/panel.txt" 2>/dev/null && break; sleep 0.25; done
grep -q set "$work/panel.txt" || { echo "FAIL: no work area set ($(cat "$work/panel.txt"))"; fail=1; }

# Waits up to 10 s for a shown window whose name matches $1 (keys sent before it is mapped
# are lost); prints its id.
wait_window() {
  local id=""
  for _ in $(seq 40); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}
# Waits up to 10 s until a message box is shown ($1 = 1) or gone ($1 = 0).
wait_box() {
  for _ in $(seq 40); do
    n=$(xdotool search --onlyvisible --class TamriskBox 2>/dev/null | wc -l)
    if [ "$1" = 1 ] && [ "$n" -gt 0 ]; then sleep 0.2; return 0; fi
    if [ "$1" = 0 ] && [ "$n" -eq 0 ]; then return 0; fi
    sleep 0.25
  done
  echo "FAIL: the message box did not $([ "$1" = 1 ] && echo appear || echo go)"; fail=1
}
# Share of dark (text) pixels in a region WxH+X+Y of a picture, 0..1.
ink() { convert "$1" -crop "$2" -colorspace Gray -threshold 40% -negate -format "%[fx:mean]" info: 2>/dev/null || echo 0; }
shot() { sleep 0.4; timeout 15 import -window root "$out/$1.png" 2>/dev/null; }
key() { xdotool key --window "$1" "$2"; }
# Expects the program's own name (its application title) as the window's icon name, the
# name a taskbar shows for it.
expect_app_title() {
  xprop -id "$1" WM_ICON_NAME 2>/dev/null | grep -qF "\"$2\"" ||
    { echo "FAIL: window $1 is not named $2 ($(xprop -id "$1" WM_ICON_NAME 2>&1))"; fail=1; }
}
# Expects text in a region of a screenshot (its ink share above a floor).
has_text() { local v; v=$(ink "$out/$1.png" "$2"); awk "BEGIN{exit !($v > 0.004)}"; }
expect_text() {
  has_text "$1" "$2" || { echo "FAIL: no text in $1 at $2 ($(ink "$out/$1.png" "$2"))"; fail=1; }
}
# Takes screenshot $1 until its region $2 holds text, up to about 15 s: on a busy machine the
# page a key turned to may be drawn well after the key.
shot_text() {
  for _ in $(seq 30); do
    shot "$1"
    has_text "$1" "$2" && return 0
  done
  expect_text "$1" "$2"
}

(cd "$work/medium" && exec ./Pellagh.exe > "$work/setup.txt" 2>&1) &
pid=$!
wizard=$(wait_window '^Setup$') || { echo "FAIL: no wizard window"; cat "$work/setup.txt"; exit 1; }
sleep 0.3
expect_app_title "$wizard" "Tamrisk Installer"
read -r wx wy < <(xdotool getwindowgeometry "$wizard" | awk '/Position/{split($2,a,","); print a[1], a[2]}')
shot_text 1_welcome "300x30+$((wx+16))+$((wy+20))"
# The title form covers the whole screen, its bands down to the bottom row (yellow there).
title=$(xdotool search --name '^Tamrisk Installer$' 2>/dev/null | head -n 1)
tgeo=$(xdotool getwindowgeometry "$title" 2>/dev/null | awk '/Position|Geometry/{printf "%s ", $2}')
[ "$tgeo" = "0,0 ${sw}x${sh} " ] || { echo "FAIL: the title form is at $tgeo, not 0,0 ${sw}x${sh}"; fail=1; }
bottom=$(convert "$out/1_welcome.png" -format "%[fx:round(255*p{$((sw/2)),$((sh-1))}.r)] %[fx:round(255*p{$((sw/2)),$((sh-1))}.g)]" info: 2>/dev/null)
[ "$bottom" = "230 255" ] || { echo "FAIL: the bottom row is not the last band ($bottom)"; fail=1; }
# Escape is the frame's close: the cancel question; Escape again answers Cancel.
key "$wizard" Escape; wait_box 1; shot 2_cancel_question
xdotool key Escape; wait_box 0
key "$wizard" alt+n; shot_text 3_folder_page "260x24+$((wx+128))+$((wy+30))"
# The home folder itself is refused; the box names it whole, "&", "@" and what follows.
# The field is clicked for the keyboard; the pointer goes back to the corner, since keys
# sent to no window go where it points.
xdotool mousemove $((wx+200)) $((wy+76)) click 1 mousemove 0 0
key "$wizard" ctrl+a; xdotool type --window "$wizard" "$HOME"
key "$wizard" alt+n; wait_box 1
box=$(xdotool search --class TamriskBox 2>/dev/null | tail -n 1)
read -r bx by bw bh < <(xdotool getwindowgeometry "$box" |
  awk '/Position/{split($2,a,","); p=a[1] " " a[2]} /Geometry/{split($2,g,"x"); print p, g[1], g[2]}')
shot 3b_folder_refused
# Its second line, the path: the text after the "@" stands 230 pixels and more from its start.
expect_text 3b_folder_refused "40x14+$((bx+60+230))+$((by+40))"
# OK clicked: the keyboard focus is still in the field the pointer chose.
xdotool mousemove $((bx+bw/2)) $((by+bh-26)) click 1 mousemove 0 0; wait_box 0
xdotool mousemove $((wx+200)) $((wy+76)) click 1 mousemove 0 0
key "$wizard" ctrl+a; xdotool type --window "$wizard" "$XDG_DATA_HOME/Tamrisk"
key "$wizard" alt+n; wait_box 1; shot 4_folder_question
xdotool key Return; wait_box 0
shot_text 5_options_page "220x50+$((wx+160))+$((wy+86))"
key "$wizard" alt+n; shot_text 6_ready_page "220x40+$((wx+130))+$((wy+82))"
key "$wizard" alt+n; wait_box 1
# The success box moved aside, to see the installation page with its full bar behind it.
box=$(xdotool search --class TamriskBox 2>/dev/null | tail -n 1) && xdotool windowmove "$box" 0 0
shot_text 7_installed "300x30+$((wx+140))+$((wy+28))"
# The page behind the moved box may be drawn again a little late.
for _ in $(seq 10); do
  bar=$(convert "$out/7_installed.png" -crop "300x10+$((wx+90))+$((wy+168))" -format "%[fx:mean.b]" info: 2>/dev/null || echo 1)
  awk "BEGIN{exit !($bar < 0.6)}" && break
  shot 7_installed
done
awk "BEGIN{exit !($bar < 0.6)}" || { echo "FAIL: the progress bar is not full ($bar)"; fail=1; }
xdotool key Return; sleep 0.5
wait "$pid" 2>/dev/null
pid=""
game="$XDG_DATA_HOME/Tamrisk"
[ -x "$game/Vornik.exe" ] || { echo "FAIL: the game was not installed"; fail=1; }
[ -s "$work/opened.txt" ] || { echo "FAIL: the Start-menu folder was not opened"; fail=1; }
[ -x "$HOME/.local/bin/Tessup.exe" ] || { echo "FAIL: no uninstaller in ~/.local/bin"; fail=1; }

("$HOME/.local/bin/Tessup.exe" > "$work/uninstall.txt" 2>&1) &
pid=$!
form=$(wait_window '^KESWIN Uninstaller$') || { echo "FAIL: no uninstaller window"; exit 1; }
sleep 0.3
expect_app_title "$form" "Tamrisk Uninstaller"
read -r ux uy < <(xdotool getwindowgeometry "$form" | awk '/Position/{split($2,a,","); print a[1], a[2]}')
shot_text 8_uninstaller "330x20+$((ux+8))+$((uy+30))"
key "$form" alt+n; wait_box 1
box=$(xdotool search --class TamriskBox 2>/dev/null | tail -n 1) && xdotool windowmove "$box" 0 0
shot_text 9_uninstalled "200x18+$((ux+72))+$((uy+96))"
xdotool key Return; sleep 0.5
wait "$pid" 2>/dev/null
pid=""
[ -e "$game" ] && { echo "FAIL: the install folder is still there"; fail=1; }
echo "installer screenshots in $out"
exit $fail
