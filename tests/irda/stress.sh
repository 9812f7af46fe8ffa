#!/usr/bin/env bash
# Stress run of the IrDA libraries, not part of CI: builds them and their stress
# driver with ThreadSanitizer and runs seeded command exchanges interleaved with
# cancels and search trigger starts and stops; then the same run under
# AddressSanitizer's leak check. Any race report, leak or hang fails it.
# Usage: tests/irda/stress.sh [seed] [rounds]
set -euo pipefail
cd "$(dirname "$0")/../.."
seed="${1:-1}"
rounds="${2:-200}"
scripts/setup

tsan=build/tsan
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVALE_SANITIZE=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$tsan" --target irda_stress
echo "== ThreadSanitizer, seed $seed, $rounds rounds"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" timeout 600 "$tsan/bin/irda_stress" "$seed" "$rounds"

asan=build/test
cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVALE_SANITIZE=ON >/dev/null
cmake --build "$asan" --target irda_stress
echo "== AddressSanitizer with leak check, seed $seed, $rounds rounds"
ASAN_OPTIONS="detect_leaks=1" timeout 600 "$asan/bin/irda_stress" "$seed" "$rounds"
echo "stress run clean"
