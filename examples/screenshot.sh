#!/usr/bin/env bash
# Renders the gallery under a virtual X server and writes docs/gallery.png.
# Usage: examples/screenshot.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target gallery_screenshot >/dev/null
ppm=$(mktemp --suffix=.ppm)
trap 'rm -f "$ppm"' EXIT
bash scripts/with-xvfb "$build/examples/gallery_screenshot" "$ppm"
mkdir -p docs
convert "$ppm" -strip docs/gallery.png
echo "wrote docs/gallery.png"
