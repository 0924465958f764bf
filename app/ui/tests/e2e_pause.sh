# Pause as a person uses it, on any desktop; sourced after e2e_common.sh, never run. The room's picture is the peer's H.264 ("$work/received.h264"), every
# frame decoded. The caller defines
#   paint <rrggbb>   paints the spot the room is looked at in that colour and returns once the
#                    desktop shows it (its own eyes on the desktop's picture), and sets
#   spot_x spot_y    where that spot lies in the room's picture, in percent.
# Each row prints "CHECK <row>-<what> <value>" lines.
paused_text="Sharing is paused"
# How many frames the room received (ffprobe decodes each); `more`: more than $before.
frames() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 \
  "$work/received.h264" 2>/dev/null | tr -d '[:space:]'; }
more() { [ "$(frames)" -gt "${before:-0}" ] 2>/dev/null; }
pauses() { grep -c 'Paused: no picture goes to the Base Unit until resumed' "$work/client.log"; }
resumes() { grep -c 'Resumed; [0-9]* pictures were held back while paused' "$work/client.log"; }
not_paused() { ! is_prop sessionStateText text "$paused_text"; }
paused_at_least() { [ "$(pauses)" -ge "$1" ]; }
resumed_at_least() { [ "$(resumes)" -ge "$1" ]; }
# The frames of the room's picture at x% y%, one "r g b" a line, in order.
frame_colours() {
  timeout 60 ffmpeg -v quiet -threads 2 -i "$work/received.h264" -vf "crop=16:16:iw*$1/100-8:ih*$2/100-8,scale=1:1" \
    -f rawvideo -pix_fmt rgb24 - 2>/dev/null | od -An -v -tu1 -w3 | tr -s ' ' | sed 's/^ //'
}
hex_rgb() { printf '%d %d %d' "0x${1:0:2}" "0x${1:2:2}" "0x${1:4:2}"; }
close_to() { # "r g b" rrggbb: within 60 in each channel
  local c=($1) w=($(hex_rgb "$2")) i
  [ ${#c[@]} -eq 3 ] || return 1
  for i in 0 1 2; do [ $((c[i] - w[i])) -le 60 ] && [ $((w[i] - c[i])) -le 60 ] || return 1; done
}
# How many frames from number `first` (0-based) on show one of the colours at x% y%.
frames_showing() { # first x% y% rrggbb...
  local first=$1 x=$2 y=$3 n=0 i=0 line c
  shift 3
  while read -r line; do
    if [ "$i" -ge "$first" ]; then
      for c in "$@"; do close_to "$line" "$c" && { n=$((n + 1)); break; }; done
    fi
    i=$((i + 1))
  done < <(frame_colours "$x" "$y")
  echo "$n"
}
frame_colour() { frame_colours "$2" "$3" | sed -n "$(($1 + 1))p"; } # number x% y%
room_last_is() { close_to "$(colour_at "$2" "$3")" "$1"; }              # rrggbb x% y%
# A desktop that tells the pictures it dropped for want of a free buffer defines desktop_drops
# (how many so far): a colour the room missed fails, and its check names the drops since the row began.
drops_now() { if declare -F desktop_drops >/dev/null; then desktop_drops; else echo 0; fi; }
drops_note() { local n=$(($(drops_now) - ${1:-0})); [ "$n" -gt 0 ] && echo "; the desktop dropped $n pictures"; } # count-before
# how: "button" clicks the window's Pause/Resume button, "rest" asks the main window's function.
toggle_pause() { # how Pause|Resume
  if [ "$1" = button ]; then click pauseResumeButton
  else curl -s -X POST "$rest/uiAction/appWindow/clickPauseResume?var0=$2" >/dev/null; fi
}
# A Pause that did not take, told on stderr (a failed row's output keeps it): where the pointer
# and the button were, and what the client last said of presses and of the share.
pause_missed() { # row
  echo "$1: Pause did not take: the X pointer $(xdotool getmouselocation 2>&1), pauseResumeButton at $(rect pauseResumeButton)" >&2
  grep -E '\[(ShareStatus|DoublePressGuard)\]|pressed|clicked' "$work/client.log" | tail -n 8 | sed "s/^/$1: client: /" >&2
}
# Pause: the card says so, the grabber holds pictures back; sets $at_pause (the room's frames then).
pause_now() { # row how
  local k=$(($(pauses) + 1))
  toggle_pause "$2" Pause
  wait_until 30 is_prop sessionStateText text "$paused_text" && check "$1-card" "$paused_text" \
    || { check "$1-card" "$(prop sessionStateText text)"; pause_missed "$1"; }
  check "$1-paused" "$(prop mainView paused)"
  poll_until 30 paused_at_least "$k" || check "$1-pause-logged" no
  at_pause=$(frames)
  row_start=${row_start:-$at_pause}
}
# Resume after a still screen: the room's first new frame shows `expected` at x% y%, and the
# paused share held pictures back (it looked at what was painted).
resume_now() { # row how expected x% y%
  local k=$(($(resumes) + 1)) at_resume
  at_resume=$(frames)
  check "$1-while-paused" $((at_resume - at_pause))
  toggle_pause "$2" Resume
  wait_until 30 not_paused && check "$1-card-resumed" yes || check "$1-card-resumed" "no ($(prop sessionStateText text))"
  before=$at_resume
  if poll_until 30 more; then
    local first
    first=$(frame_colour "$at_resume" "$4" "$5")
    if close_to "$first" "$3"; then check "$1-first-after-resume" yes
    else check "$1-first-after-resume" "no ($first$(drops_note "$row_drops"))"; fi
  else
    check "$1-first-after-resume" "no (no new frame)"
  fi
  poll_until 30 resumed_at_least "$k"
  check "$1-held-back" "$(grep -o 'Resumed; [0-9]* pictures' "$work/client.log" | sed -n "${k}p" | tr -dc 0-9)"
}
# One round: pause, paint the colours while paused, resume, then live again with `live`.
pause_round() { # row how live rrggbb...
  local row=$1 how=$2 live=$3
  shift 3
  row_start=
  row_drops=$(drops_now)
  pause_now "$row" "$how"
  local c
  for c in "$@"; do paint "$c" || check "$row-painted" "no ($c)"; done
  check "$row-paints-shown" "$(frames_showing "$row_start" "$spot_x" "$spot_y" "$@")"
  resume_now "$row" "$how" "${@: -1}" "$spot_x" "$spot_y"
  paint "$live" || check "$row-painted" "no (live $live)"
  if poll_until 30 room_last_is "$live" "$spot_x" "$spot_y"; then check "$row-live" yes
  else check "$row-live" "no ($(colour_at "$spot_x" "$spot_y")$(drops_note "$row_drops"))"; fi
}
# Pause, then a new source through the desktop's dialog (`switch` does it and returns once the new
# cast runs): still paused, nothing of it in the room; on resume the room's first new frame shows it.
pause_switch() { # row how switch rrggbb x% y%
  local row=$1 how=$2
  row_start=
  row_drops=$(drops_now)
  pause_now "$row" "$how"
  "$3" || check "$row-switched" no
  check "$row-card-after-switch" "$(prop sessionStateText text)"
  check "$row-paints-shown" "$(frames_showing "$row_start" "$5" "$6" "$4")"
  resume_now "$row" "$how" "$4" "$5" "$6"
}
# The window peer <name> paints its window <xid> and says so once the X server has it; a person's
# pace after it. A paint never confirmed is checked as <row>-painted.
window_painted() { grep -c "^painted $2 $3" "$work/$1.out"; } # name xid rrggbb
window_painted_more() { [ "$(window_painted "$1" "$2" "$3")" -gt "$4" ]; } # name xid rrggbb count-before
paint_window() { # name xid rrggbb row
  local n
  n=$(window_painted "$1" "$2" "$3")
  to_peer "$1" "colour $2 $3"
  poll_until 20 window_painted_more "$1" "$2" "$3" "$n" || check "$4-painted" "no ($3)"
  nap 0.4
}
