#!/usr/bin/env bash
# The bash completion of olvane-cli, against a table of command lines. The two
# helpers it takes from the bash-completion package are stood in for here: the
# words as bash splits them, and a file name list.
#   completion-test.sh cli/olvane-cli.bash-completion
set -uo pipefail

_init_completion() {
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
}
_filedir() { COMPREPLY=("<files>"); }
complete() { :; }
# shellcheck source=/dev/null
source "$1"

failed=0
check() {
    local expected=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _olvane_cli
    local got="${COMPREPLY[*]}"
    if [[ $got != "$expected" ]]; then
        echo "olvane-cli ${*:2}<TAB>: got '$got', expected '$expected'"
        failed=1
    fi
}

check "transform" olvane-cli tr
check "record release" olvane-cli re
check "--help" olvane-cli release --
check "cat convert" olvane-cli c
check "--help" olvane-cli --h
check "--speed --simplify" olvane-cli transform --s
check "--from" olvane-cli convert --fr
check "xns xdotool" olvane-cli convert in.mac --to x
check "text" olvane-cli convert in.txt --from t
check "mac text xns xdotool" olvane-cli convert in.sh --fr ""
check "<files>" olvane-cli dump -o ""
check "<files>" olvane-cli build ""
check "" olvane-cli transform --speed ""
check "--repeat" olvane-cli play --rep
check "--stop-key" olvane-cli record --sto
check "--no-wait" olvane-cli record --no
check "--quiet" olvane-cli record --q
check "Pause" olvane-cli record --stop-key Pa
check "F1 F10 F11 F12" olvane-cli record -k F1
check "" olvane-cli play -s ""
check "" olvane-cli record --duration ""
check "" olvane-cli frob --
# After a shortened option, what its value may be.
check "Pause" olvane-cli record --sto Pa
check "" olvane-cli play --spe ""
check "--stop-key --start-delay" olvane-cli record --st --s
# The program's own options before the verb, --backend and its names among them.
check "dump doctor" olvane-cli d
check "--backend" olvane-cli --b
check "x11 evdev win32" olvane-cli --backend ""
check "evdev" olvane-cli --backend e
check "x11" olvane-cli --back x
check "--backend=win32" olvane-cli --backend=w
check "play" olvane-cli --backend x11 pl
check "doctor" olvane-cli --backend=x11 doc
check "--repeat" olvane-cli --backend evdev play --rep
check "<files>" olvane-cli --backend x11 dump -o ""
check "--help" olvane-cli doctor --
# Values after "=", as one word or as bash splits it there.
check "--stop-key=F1 --stop-key=F10 --stop-key=F11 --stop-key=F12" olvane-cli record --stop-key=F1
check "--to=xns --to=xdotool" olvane-cli convert in.mac --to=x
check "--sto=Pause" olvane-cli record --sto=Pa
check "xns xdotool" olvane-cli convert in.mac --to = x
check "" olvane-cli play --speed=
check "--type-delay" olvane-cli build --ty
# After "--" only operands.
check "<files>" olvane-cli play -- --sp
check "<files>" olvane-cli convert in.mac -- -
exit $failed
