#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, the
# library, the desktop entry and the icons land where desktops look for them,
# and that the installed program finds the installed library.
# Usage: install-check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
failed=0
for file in bin/Olvane "$libdir/libOlvaneLib.so.2" share/applications/olvane.desktop \
    share/icons/hicolor/scalable/apps/olvane.svg share/icons/hicolor/48x48/apps/olvane.png \
    share/icons/hicolor/256x256/apps/olvane.png; do
    [ -e "$prefix/$file" ] || { echo "missing: $file"; failed=1; }
done
grep -qx 'Exec=Olvane' "$prefix/share/applications/olvane.desktop" || { echo "bad Exec line"; failed=1; }
grep -qx 'Icon=olvane' "$prefix/share/applications/olvane.desktop" || { echo "bad Icon line"; failed=1; }
resolved=$(ldd "$prefix/bin/Olvane" | sed -n 's/.*libOlvaneLib.so.2 => \([^ ]*\).*/\1/p')
case "$resolved" in
    "$prefix"/*) ;;
    *) echo "the installed program loads the library from '$resolved'"; failed=1 ;;
esac
exit "$failed"
