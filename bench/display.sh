# SPDX-License-Identifier: MIT
# Sourced by the window benchmarks: a display to draw on. With no DISPLAY set it starts an Xvfb of its
# own on a free-looking number, stopped when the sourcing script exits (which also removes "$work").
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "${work:-}"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:$((100 + RANDOM % 800))
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
fi
