#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: in a window when there is a display,
# else a headless demo that prints its progress.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/release vantage

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/src/vantage "$@"
fi
echo "no display: a headless demo. The player walks the training yard of Assault level 1"
echo "(footsteps by ground, a jump, crates) until the mission runs out of time; events follow."
exec build/release/src/vantage --headless --mode Assault --level 1 --seconds 200 \
  --input assets/demo/yard-walk.jsonl --events - "$@"
