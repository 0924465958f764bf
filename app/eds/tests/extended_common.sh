# What the extended-desktop scripts (extended_e2e.sh, extended_live_e2e.sh) share: the end-to-end
# helpers, the desktop they start and what they read of the X screen and of the room's last frame.
source "$(dirname "${BASH_SOURCE[0]}")/../../ui/tests/e2e_common.sh"

# openbox on a yellow root, and the Base Unit test peer (the room "Extended Room") writing what it
# receives to $work/received.h264.
extended_desktop_start() { # peer
  e2e_openbox
  xsetroot -solid '#ffff00'
  e2e_peer "$1" --address 127.0.0.1 --port 6542 --room "Extended Room" --data-plane "$work/received.h264"
}

screen_size() { xwininfo -root | sed -n 's/.*geometry \([0-9]*x[0-9]*\)+.*/\1/p'; }
monitors() { xrandr --listmonitors | sed -n 's/^Monitors: //p'; }
is_size() { [ "$(screen_size)" = "$1" ]; }
is_monitors() { [ "$(monitors)" = "$1" ]; }
# The top left corner of a window's client area on the root, "x y".
where() { xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *\(-\{0,1\}[0-9]*\)/\1/p; s/.*Absolute upper-left Y: *\(-\{0,1\}[0-9]*\)/\1/p' | paste -sd' '; }
# Pixels of the last frame (scaled to 192x108) within 60 of a colour in each channel.
pixels_of() { # r g b
  ffmpeg -v quiet -threads 2 -sseof -1 -i "$work/received.h264" -vf scale=192:108 -update 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null |
    tail -c $((192 * 108 * 3)) | od -An -v -tu1 -w3 |
    awk -v r="$1" -v g="$2" -v b="$3" 'function near(a, w) { return a - w <= 60 && w - a <= 60 }
      near($1, r) && near($2, g) && near($3, b) { n++ } END { print n + 0 }'
}

# After DISABLE while sharing (sent once the client's log had $off_from lines): the moved cyan sheet
# back on the first monitor, the room showing the first monitor again (green at the room-frame
# point X Y, in percent), the sentence told (read from the client's log, however long the
# checks before took), the window's text and one removal in the log. Uses the script's own
# cyan_home, green_shows, where, colour_at, says.
switched_off_checks() { # x y
  poll_until 15 cyan_home
  check off-cyan-home "$(cyan_home && echo yes || echo "no ($(where "$win_cyan"))")"
  check off-room-green "$(green_shows && echo yes || echo "no ($(colour_at "$1" "$2"))")"
  check off-room-cyan-pixels "$(p=$(pixels_of 0 255 255); [ "$p" -gt 500 ] && echo many || echo "$p")"
  wait_until 30 was_told extendedDesktopOff "$off_from" && check off-sentence "$(toast_told extendedDesktopOff "$off_from")" ||
    check off-sentence none
  check off-says "$(says)"
  check off-removed-while-sharing "$(grep -c 'Virtual display: VIRTUAL-0 removed' "$work/client.log")"
  shoot 03-back-on-screen
}
