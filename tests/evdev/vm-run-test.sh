#!/usr/bin/env bash
# The runner of the kernel tests itself, in one boot: the command's exit
# status, standard output and standard error come back as its own, apart
# from each other and from the kernel's console, and the command runs as the
# user, with the groups and the variables asked for. A runner that lost a
# failing status would make every kernel test pass.
# Usage: tests/evdev/vm-run-test.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
output=$("$root/tools/vm-run" --groups=input --env='GREETING=two  words' -- \
    bash -c 'id -u; id -Gn; echo "$GREETING|$OLVANE_KERNEL_TESTS"; echo to-stderr >&2; exit 7' \
    2>"$errors")
status=$?
passed=0 failed=0
check() {
    if [ "$2" == "$3" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'vm-run-test: %s: wanted %q, got %q\n' "$1" "$2" "$3" >&2
    fi
}
check "exit status" 7 "$status"
check "standard output" $'65534\nnogroup input\ntwo  words|1' "$output"
check "standard error" "to-stderr" "$(cat "$errors")"
echo "vm-run-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
