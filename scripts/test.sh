#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite (GUI tests offscreen, and the message box on an
# Xvfb server too); with clang present, also runs the settings and navigator
# fuzzers over their corpora for a few seconds each. Besides what the build
# needs, the tests want Xvfb and fonts for the scripts the message box tests
# draw (Devanagari, Thai, Lao, Myanmar, Khmer, colour emoji).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh" xvfb fonts-lohit-deva fonts-tlwg-loma-ttf fonts-noto-color-emoji fonts-lao \
  fonts-sil-padauk fonts-khmeros
jobs="${OV_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S "$top" -B "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DOV_SANITIZE=ON >/dev/null
cmake --build "$top/build/asan" -j"$jobs"
status=0
ctest --test-dir "$top/build/asan" --output-on-failure -j"$jobs" || status=1

if command -v clang++ >/dev/null 2>&1; then
  CXX=clang++ cmake -S "$top" -B "$top/build/fuzz" -DCMAKE_BUILD_TYPE=Debug -DOV_GUI=OFF \
    -DOV_BENCH=OFF -DOV_TESTS=ON -DOV_FUZZ=ON >/dev/null
  cmake --build "$top/build/fuzz" --target settings_fuzz navi_fuzz -j"$jobs"
  ctest --test-dir "$top/build/fuzz" -R fuzz --output-on-failure || status=1
fi
exit $status
