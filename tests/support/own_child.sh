# own_child PID: true while PID is still a child of this shell ($$). Sourced by the rigs and the
# window's end-to-end scripts before they signal a process they started: one that ended has been
# reaped, and on a busy machine its number may already belong to another test's process (process
# numbers wrap at 32768 here), such as another test's X server or the test program itself.
own_child() {
  local stat
  [ -n "$1" ] || return 1
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) } # after the command name, which may hold spaces: state, then the parent
  stat=${stat#* }
  [ "${stat%% *}" = "$$" ]
}
