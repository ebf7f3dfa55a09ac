#!/usr/bin/env bash
# Starts the program from its folder. Without a display it runs under Xvfb for a while, saves a
# screenshot of the screen to build/screenshot.png and ends the program.
set -euo pipefail
app_dir=${1:-build/app}
program="$app_dir/KetraSolenHelp"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

shot="$(dirname "$app_dir")/screenshot.png"
seconds=${RUN_SECONDS:-5}
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY=$display "$program" &
app=$!
sleep "$seconds"
DISPLAY=$display import -window root "$shot"
echo "screenshot: $shot"
if kill -0 $app 2>/dev/null; then
  kill $app 2>/dev/null || true
  wait $app 2>/dev/null || true
else
  wait $app || echo "the program ended with status $?"
fi
