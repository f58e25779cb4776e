#!/usr/bin/env bash
# Runs the game: in a window when a display is there, headless with the autoplayer otherwise.
set -euo pipefail
bin=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: playing headless with the autoplayer."
  exec "$bin" --headless "$@"
fi
exec "$bin" "$@"
