#!/usr/bin/env bash
# play's, record's and transform's options are defined once, in the tool (its
# --help prints them); the man page and the bash completion name them too. Each must list
# exactly the long options that --help does. So with the verbs and the
# program's own options (--backend), which 'olvane-cli --help' lists.
#   options-agree-test.sh OLVANE_CLI MAN_PAGE COMPLETION
set -uo pipefail
cli=$1
man=$2
completion=$3

_init_completion() {
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
}
_filedir() { COMPREPLY=(); }
complete() { :; }
# shellcheck source=/dev/null
source "$completion"

sorted() { tr ' ' '\n' | grep -v '^$' | grep -vx -- '--help' | sort -u | tr '\n' ' '; }

failed=0
for verb in play record transform; do
    help=$("$cli" "$verb" --help | grep -oE -- '--[a-z][a-z-]*' | sorted)
    # The verb's entry: from its .BI line to the end of its option list (.RE);
    # each option is named on the line after a .TP.
    page=$(sed -n "/^\.BI \"$verb \"/,/^\.RE/p" "$man" | sed -n '/^\.TP/{n;p}' |
        sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*' | sorted)
    COMP_WORDS=(olvane-cli "$verb" --)
    COMP_CWORD=2
    COMPREPLY=()
    _olvane_cli
    completed=$(echo "${COMPREPLY[*]}" | sorted)
    if [[ -z $help ]]; then
        echo "$verb --help lists no options"
        failed=1
    fi
    if [[ $page != "$help" ]]; then
        echo "$verb: the man page lists '$page', --help '$help'"
        failed=1
    fi
    if [[ $completed != "$help" ]]; then
        echo "$verb: the completion offers '$completed', --help lists '$help'"
        failed=1
    fi
done

# The program's own options: --help's "Options" paragraph, the man page's
# OPTIONS section, and what the completion offers for "--" before a verb.
help=$("$cli" --help | sed -n '/^Options/,/^$/p' | grep -oE -- '--[a-z][a-z-]*' | sorted)
page=$(sed -n '/^\.SH OPTIONS/,/^\.SH/p' "$man" | sed -n '/^\.TP/{n;p}' | sed 's/\\-/-/g' |
    grep -oE -- '--[a-z][a-z-]*' | sorted)
COMP_WORDS=(olvane-cli --)
COMP_CWORD=1
COMPREPLY=()
_olvane_cli
completed=$(echo "${COMPREPLY[*]}" | sorted)
if [[ -z $help ]]; then
    echo "--help lists no options of the program's own"
    failed=1
fi
if [[ $page != "$help" ]]; then
    echo "the program's options: the man page lists '$page', --help '$help'"
    failed=1
fi
if [[ $completed != "$help" ]]; then
    echo "the program's options: the completion offers '$completed', --help lists '$help'"
    failed=1
fi

# The verbs: --help's "Verbs" paragraph, the man page's entries (a verb's name
# first on the line after a .TP), and what the completion offers first.
help=$("$cli" --help | sed -n '/^Verbs:/,/^$/p' | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p' | sorted)
page=$(sed -n '/^\.TP/{n;p}' "$man" | sed -n 's/^\.BI* "\{0,1\}\([a-z][a-z]*\)[ "].*/\1/p;s/^\.BI* \([a-z][a-z]*\)$/\1/p' |
    sorted)
COMP_WORDS=(olvane-cli "")
COMP_CWORD=1
COMPREPLY=()
_olvane_cli
completed=$(printf '%s\n' "${COMPREPLY[@]}" | grep -v -- '^-' | tr '\n' ' ' | sorted)
if [[ -z $help ]]; then
    echo "--help lists no verbs"
    failed=1
fi
if [[ $page != "$help" ]]; then
    echo "the verbs: the man page has entries for '$page', --help lists '$help'"
    failed=1
fi
if [[ $completed != "$help" ]]; then
    echo "the verbs: the completion offers '$completed', --help lists '$help'"
    failed=1
fi
exit $failed
