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
echo "no display: a headless demo. The built-in player plays Assault level 1 (the village)"
echo "until the mission ends; the events follow, then the result. Its progress goes to a"
echo "scratch folder, not to your saved game."
demo_data=$(mktemp -d)
trap 'rm -rf "$demo_data"' EXIT
build/release/src/vantage --headless --mode Assault --level 1 --autoplay --seed 1 \
  --data-dir "$demo_data" --events - "$@"
