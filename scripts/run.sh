#!/usr/bin/env bash
# Builds ovrinsim (Release) and starts it in the working folder run/, which
# holds the settings file OvrinVDef.txt and the guided tour's OvNaviData.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DOV_TESTS=OFF -DOV_BENCH=OFF >/dev/null
cmake --build "$top/build/release" --target ovrinsim -j"$(nproc)"
mkdir -p "$top/run"
[ -f "$top/run/OvrinVDef.txt" ] || cp "$top/data/OvrinVDef.txt" "$top/run/"
mkdir -p "$top/run/OvNaviData"
cp -n "$top/data/OvNaviData/"* "$top/run/OvNaviData/" 2>/dev/null || true
cd "$top/run"
exec "$top/build/release/simulator/ovrinsim" "$@"
