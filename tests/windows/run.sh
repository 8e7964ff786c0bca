#!/usr/bin/env bash
# Cross-compiles the Windows layer and its test program with mingw-w64, makes the test files
# (tests/windows/cross), and runs the test under Wine in a prefix kept in the build folder.
# Exits 77 (a skip, with the reason) only when Wine cannot start a program here; a build or a
# signing step that fails, or a failed check, fails the test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${WINDOWS_BUILD_DIR:-$root/build/windows}"
cross="$build/cross"

# A separate cross build: none of the native build's flags (the sanitizers above all) apply here.
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
env -u CFLAGS -u CXXFLAGS -u LDFLAGS cmake -S "$here/cross" -B "$cross" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
  -DZENTROVA_QT_HEADERS="${ZENTROVA_QT_HEADERS:-}" >/dev/null
ninja -C "$cross" -j2 >"$build/cross-build.log" 2>&1 || { cat "$build/cross-build.log"; exit 1; }

skip() {
  echo "SKIPPED: the Windows layer was built but not run: $*"
  exit 77
}
command -v wine >/dev/null 2>&1 || skip "there is no wine here (scripts/deps installs it)"

# The prefix is made once per build folder; the first start of Wine (wineboot) is the slow part.
export WINEPREFIX="$build/wine-prefix"
export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers, and no menu entries or file associations written for the user.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine names Unix files in the locale's encoding: UTF-8 so the Cyrillic test folder is found.
export LC_ALL=C.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  echo "Creating the Wine prefix $WINEPREFIX (once per build folder)"
  if ! wineboot --init >"$build/wineboot.log" 2>&1; then
    skip "Wine cannot create its prefix: $(tail -n 3 "$build/wineboot.log" | tr '\n' ' ')"
  fi
  wineserver -w
fi

test_exe="$cross/windows_layer_test.exe"
if ! wine "$test_exe" --probe >"$build/wine-probe.log" 2>&1; then
  skip "Wine cannot start a program: $(tail -n 3 "$build/wine-probe.log" | tr '\n' ' ')"
fi

set +e
# Wine shows the Unix root as drive Z: (winepath would cost one more start of Wine).
fixtures="Z:${cross//\//\\}\\fixtures"
wine "$test_exe" "$fixtures" 2>"$build/wine-test.log"
status=$?
set -e
# The server of this prefix goes when its last program has ended; wait for it so that nothing
# of this test outlives it.
wineserver -w
if [ "$status" -ne 0 ]; then
  echo "Wine's own messages:"; tail -n 20 "$build/wine-test.log"
fi
exit "$status"
