#!/usr/bin/env bash
# The native build installed as a user installs it, into a prefix of its own:
# both programs start from there with the library beside them (and nothing
# else of the build), and the manual and the documents it names are there.
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null
unset LD_LIBRARY_PATH
failed=0
check() {
    if ! "$@" >/dev/null 2>&1; then
        echo "installed: '$*' failed"
        failed=1
    fi
}
check "$prefix/bin/olvane-cli" --version
check "$prefix/bin/olvane-cli" info tests/data/hello-recorded-on-x11.mac
check "$prefix/bin/Olvane" --version
for file in share/man/man1/olvane-cli.1 share/bash-completion/completions/olvane-cli \
    share/doc/olvane/macro-format.md share/doc/olvane/macro-text.md \
    share/doc/olvane/command-line.md lib/udev/rules.d/70-olvane-uinput.rules; do
    [ -f "$prefix/$file" ] || { echo "installed: no $file"; failed=1; }
done
echo "install stage: $(find "$prefix" -type f | wc -l) files installed, checks $([ $failed = 0 ] && echo passed || echo failed)"
exit $failed
