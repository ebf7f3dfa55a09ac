#!/usr/bin/env bash
# Starts the program from its folder. On a desktop (DISPLAY set) it simply runs.
#
# Without a display it runs on a private Xvfb screen with a window manager (openbox) and a system
# tray (trayer), as on a desktop: once the calendar window is up and RUN_SECONDS (default 5) more
# have passed, a screenshot of the whole screen goes to SHOT (default build/screenshot.png, beside
# the program folder), then the program is asked to end as a desktop session ending asks it
# (SIGTERM) and the script waits for it. That run is a later start of a sample user: a private
# copy of the program folder (the program copied, the rest linked) with private data and settings
# folders, made a login-free start with an owner stored by SEED_TOOL (default tools/seed-later-start
# beside the program folder), so no first-start dialog waits for an answer; the build's own
# program folder and the user's folders are left alone. The servers are not reachable: the program
# goes on offline without a word (standard error says why), and a box shown at the start counts as
# a failure. Exit status: 0 when the program was still running at the screenshot, showed no box,
# and ended cleanly.
set -eu
app_dir=${1:-build/app}
program="$app_dir/KetraSolenHelp"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

shot=${SHOT:-"$(dirname "$app_dir")/screenshot.png"}
seed_tool=${SEED_TOOL:-"$(dirname "$app_dir")/tools/seed-later-start"}
[ -x "$seed_tool" ] || { echo "no seed tool at $seed_tool" >&2; exit 1; }
seconds=${RUN_SECONDS:-5}
geometry=${SCREEN_SIZE:-1280x800}
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
run_dir=$(mktemp -d)
trap 'cleanup; rm -rf "$run_dir"' EXIT

# The private program folder of this run, made a later start.
mkdir -p "$run_dir/app" "$run_dir/data" "$run_dir/config"
for entry in "$app_dir"/*; do
  name=$(basename "$entry")
  case "$name" in
    userprofile.ini | parvel | update) ;;
    KetraSolenHelp | config.ini) cp "$entry" "$run_dir/app/" ;;
    *) ln -s "$(realpath "$entry")" "$run_dir/app/$name" ;;
  esac
done
# The run is a desktop session of its own: its runtime folder too (another copy of the program
# running elsewhere on this machine is not this session's).
mkdir -m 700 "$run_dir/run"
export XDG_DATA_HOME="$run_dir/data" XDG_CONFIG_HOME="$run_dir/config" XDG_RUNTIME_DIR="$run_dir/run"
"$seed_tool" "$run_dir/app"
program="$run_dir/app/KetraSolenHelp"

# Xvfb picks a free display number itself and writes it to the pipe once it listens.
# The pipe carries the server's process id ("pid N") and that number, in either order.
exec 3< <(Xvfb -displayfd 1 -screen 0 "${geometry}x24" -nolisten tcp 2>/dev/null & echo "pid $!")
xvfb='' n=''
for _ in 1 2; do
  read -r -t 30 line <&3 || break
  case "$line" in
    pid\ *) xvfb=${line#pid } ;;
    *) n=$line ;;
  esac
done
[ -n "$xvfb" ] && pids+=("$xvfb")
[ -n "$n" ] || { echo "Xvfb told no display number" >&2; exit 1; }
export DISPLAY=":$n"
wait_for() {  # what, test command[, tries of 50 ms; a loaded machine may take a while]
  for _ in $(seq "${3:-600}"); do
    if eval "$2" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
  done
  echo "the $1 did not come up on $DISPLAY" >&2
  exit 1
}
wait_for display "xdpyinfo"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for "window manager" "xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id'"
trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true >/dev/null 2>&1 &
pids+=($!)
wait_for tray "xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null && xwininfo -root -tree | grep -i trayer"

"$program" &
app=$!
pids+=("$app")  # ended with the rest if the script stops early
# The calendar window (280 pixels wide) is up, then the program has RUN_SECONDS to settle.
wait_for "calendar window" "! kill -0 $app || xwininfo -root -tree | grep '\"KetraSolenHelp\")  280x'" 1200
# The program settles; a box ("提示") would ask the user something at the start.
boxes=0
for _ in $(seq $((seconds * 10))); do
  if xwininfo -root -tree | awk '$2 == "\"提示\":" { found = 1 } END { exit !found }'; then boxes=1; fi
  sleep 0.1
done
status=0
if ! kill -0 "$app" 2>/dev/null; then
  wait "$app" || status=$?
  echo "the program ended early with status $status" >&2
  exit 1
fi
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
echo "screenshot: $shot"
[ "$boxes" -eq 0 ] || { echo "a box showed at the start" >&2; status=1; }
kill -TERM "$app"
for _ in $(seq 400); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$app" 2>/dev/null; then
  echo "the program did not end after SIGTERM" >&2
  kill -KILL "$app"
  exit 1
fi
ended=0
wait "$app" || ended=$?
[ "$ended" -eq 0 ] || { echo "the program ended with status $ended" >&2; status=$ended; }
exit "$status"
