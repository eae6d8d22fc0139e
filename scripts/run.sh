#!/usr/bin/env bash
# Builds one of the programs (Release) and starts it.
#   ./scripts/run.sh            the simulator ovrinsim, in the working folder
#                               run/, which holds the settings file
#                               OvrinVDef.txt and the guided tour's OvNaviData
#   ./scripts/run.sh oveditor   the board editor, over the libovbpci.so that
#                               the system's loader finds (one installed, or
#                               one on LD_LIBRARY_PATH); only when it finds
#                               none, over the simulated boards of the one
#                               built beside it (OVBPCI_SIM chooses their
#                               configuration)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DOV_TESTS=OFF -DOV_BENCH=OFF >/dev/null
if [ "${1:-}" = "oveditor" ]; then
  shift
  cmake --build "$top/build/release" --target oveditor -j"$(nproc)"
  exec "$top/build/release/editor/oveditor" "$@"
fi
[ "${1:-}" = "ovrinsim" ] && shift
cmake --build "$top/build/release" --target ovrinsim -j"$(nproc)"
mkdir -p "$top/run"
[ -f "$top/run/OvrinVDef.txt" ] || cp "$top/data/OvrinVDef.txt" "$top/run/"
mkdir -p "$top/run/OvNaviData"
cp -n "$top/data/OvNaviData/"* "$top/run/OvNaviData/" 2>/dev/null || true
cd "$top/run"
exec "$top/build/release/simulator/ovrinsim" "$@"
