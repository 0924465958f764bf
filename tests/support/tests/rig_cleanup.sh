#!/usr/bin/env bash
# Run by RigCleanupTest inside a process namespace of its own (its first process, so that a process
# whose parent ended is not taken for this shell's own child): a desktop stage that started two
# programs, one of which ended and was reaped while another process took its number, ends the one
# still running and leaves the other process alone. Prints "victim <alive|ended>" and "live <...>".
set -u
if [ $$ = 1 ]; then bash "$0" "$@"; exit $?; fi
. "$1/tests/support/rig_common.sh"
pids=()
sleep 0 &
pids+=($!)
wait "${pids[0]}"
stale=${pids[0]}
# A subshell started before, told to go by a pipe (no process started meanwhile), starts the next
# process: it gets the reaped program's number, and once the subshell ends it is no child of this
# shell.
mkfifo "$2/go"
(read -r _ <"$2/go"; sleep 60 & echo $! >"$2/victim") &
helper=$!
echo $((stale - 1)) >/proc/sys/kernel/ns_last_pid || exit 1
echo go >"$2/go"
wait "$helper"
victim=$(cat "$2/victim")
[ "$victim" = "$stale" ] || { echo "the number $stale went to $victim"; exit 1; }
sleep 60 &
pids+=($!)
live=$!
rig_end_started
kill -0 "$victim" 2>/dev/null && echo "victim alive" || echo "victim ended"
kill -0 "$live" 2>/dev/null && echo "live alive" || echo "live ended"
kill "$victim" 2>/dev/null
exit 0
