# The "paused" sequence of extended_live_e2e.sh, sourced there after the desktop, the windows and the
# client started: Pause while the extended desktop is shared, and Pause held while the room's share
# switches the extended desktop off and on. Each pause is judged by the frames the Base Unit received,
# every one decoded: none beyond the two on their way when the pause reached the grabber, none showing
# what changed meanwhile; on Resume the first new frame shows the screen as it is now.

yellow=(255 255 0) magenta=(255 0 255) cyan=(0 255 255) green=(0 255 0)
# The colour at a point (percent) of every frame the room received so far, one "r g b" line each.
frame_colours() { # x% y%
  timeout 60 ffmpeg -v quiet -threads 2 -i "$work/received.h264" \
    -vf "crop=16:16:iw*$1/100-8:ih*$2/100-8,scale=1:1" -f rawvideo -pix_fmt rgb24 - 2>/dev/null |
    od -An -v -tu1 -w3 | awk 'NF == 3 { print $1, $2, $3 }'
}
frames() { frame_colours 50 50 | wc -l; }
more_frames() { [ "$(frames)" -gt "$1" ]; }
# How many frames from frame <from> on (the first is 0) show that colour at a point.
showing() { # from x% y% r g b
  frame_colours "$2" "$3" | awk -v from="$1" -v r="$4" -v g="$5" -v b="$6" \
    'function near(a, w) { return a - w <= 60 && w - a <= 60 }
     NR > from && near($1, r) && near($2, g) && near($3, b) { n++ } END { print n + 0 }'
}
# Frame <index>'s colour at a point, as "yes" when it is near r g b, else the colour it is.
frame_is() { # index x% y% r g b
  local c
  c=($(frame_colours "$2" "$3" | sed -n "$(($1 + 1))p"))
  [ ${#c[@]} -eq 3 ] || { echo "no frame $1"; return; }
  local i
  for i in 0 1 2; do
    local want=$((i + 4))
    [ $((c[i] - ${!want})) -le 60 ] && [ $((${!want} - c[i])) -le 60 ] || { echo "no (${c[*]})"; return; }
  done
  echo yes
}
logged() { grep -cF -- "$1" "$work/client.log"; }
logged_more() { [ "$(logged "$1")" -gt "$2" ]; }
on_new_monitor() { local p; p=($(where "$1")); [ "${p[0]:-0}" -ge 1920 ]; }
readonly paused_line='Paused: no picture goes to the Base Unit until resumed.'

# PAUSE; waits until the grabber holds pictures back, then counts the room's frames ($at_pause).
pause_share() { # name
  local before
  before=$(logged "$paused_line")
  curl -s -X PUT --data '"PAUSE"' "$rest/share" >/dev/null
  wait_until 30 logged_more "$paused_line" "$before" && check "$1-paused" yes || check "$1-paused" no
  at_pause=$(frames)
  check "$1-says" "$(says)"
}
# What holds while paused, after what happened meanwhile.
still_paused() { # name
  check "$1-still-paused" "$(prop mainView paused)"
  check "$1-still-state" "$(state)"
  check "$1-still-says" "$(says)"
}
# RESUME: the frames while paused counted, then the first new frame shows r g b at x% y%, and the
# grabber held pictures back meanwhile (it looked at what changed).
resume_share() { # name x% y% r g b
  local at_resume resumes held
  at_resume=$(frames)
  local d=$((at_resume - at_pause))
  check "$1-frames-while-paused" "$([ "$d" -le 2 ] && echo "at most 2" || echo "$d")"
  resumes=$(logged 'pictures were held back while paused.')
  curl -s -X PUT --data '"RESUME"' "$rest/share" >/dev/null
  wait_until 30 more_frames "$at_resume" || check "$1-resumed" "no frame came"
  check "$1-first-after-resume" "$(frame_is "$at_resume" "$2" "$3" "$4" "$5" "$6")"
  wait_until 30 logged_more 'pictures were held back while paused.' "$resumes"
  held=$(grep -o 'Resumed; [0-9]* pictures were held back' "$work/client.log" | tail -n1 | awk '{ print $2 }')
  check "$1-held-back" "$([ "${held:-0}" -ge 1 ] && echo some || echo "${held:-none}")"
  check "$1-resumed-paused" "$(prop mainView paused)"
}

e2e_connect
share_reaches_room first
switch_while_sharing ENABLE on 2 green_gone
xdotool windowmove "$win_cyan" 2680 390
poll_until 30 near 50 50 "${cyan[@]}" && check on-room-cyan yes || check on-room-cyan "no ($(colour_at 50 50))"
shoot 01-extended

# Paused on the new monitor: the cyan window leaves its middle (yellow there), the magenta one comes.
pause_share extended
xdotool windowmove "$win_cyan" 3400 60
xdotool windowmove "$win_magenta" 2480 290
poll_until 15 on_new_monitor "$win_magenta" || check extended-moved "no ($(where "$win_magenta"))"
check extended-yellow-frames "$(showing "$at_pause" 50 50 "${yellow[@]}")"
check extended-magenta-frames "$(showing "$at_pause" 50 50 "${magenta[@]}")"
still_paused extended
shoot 02-extended-paused
resume_share extended 50 50 "${magenta[@]}"

# Paused, then switched off: the room keeps the new monitor's last picture until Resume.
pause_share off
switch_while_sharing DISABLE off 1 cyan_home
# The room keeps the last picture: the notice says when it shows the screen again.
wait_until 30 was_told extendedDesktopOff "$off_from" && check off-paused-sentence "$(toast_told extendedDesktopOff "$off_from")" ||
  check off-paused-sentence none
check off-green-frames "$(showing "$at_pause" 15 79 "${green[@]}")"
still_paused off
shoot 03-off-paused
resume_share off 15 79 "${green[@]}"

# Paused, then switched on: the room keeps the first monitor's last picture until Resume.
pause_share on-again
switch_while_sharing ENABLE on-again 2 true
check on-again-yellow-frames "$(showing "$at_pause" 15 79 "${yellow[@]}")"
still_paused on-again
shoot 04-on-paused
resume_share on-again 15 79 "${yellow[@]}"
# Live again: what moves onto the new monitor reaches the room.
xdotool windowmove "$win_cyan" 2680 390
poll_until 30 near 50 50 "${cyan[@]}" && check live-room-cyan yes || check live-room-cyan "no ($(colour_at 50 50))"
shoot 05-live-again

stop_share
# The extended desktop goes with the share, a moment after the state says so.
poll_until 30 is_monitors 1 || true
check stop-monitors "$(monitors)"
check lost-reports "$(grep -c 'The captured screen is lost' "$work/client.log")"
qml_warnings
check qml-warnings "$(qml_warnings | wc -l)"
e2e_exit_client
echo DONE
