#!/usr/bin/env bash
# Moderation, whiteboard files and feedback end to end: inside the network namespace the caller made
# (only loopback up), on a 1920x1080 Xvfb with openbox, against the Base Unit test peer, which plays
# a moderation scene (five sources, one display holding one, JPEG thumbnails, a PNG wallpaper) and
# offers a whiteboard PDF. Recording xdg-email and xdg-open on PATH stand for the desktop's mail
# program and browser. Each check prints one "CHECK <name> <value>" line; shots of the screen go to
# <work>/shots.
#
#   moderation_e2e.sh <lumaportal> <baseunit_peer> <work folder> <room name> [blocked]
# With "blocked" a file stands where the download folder belongs: the run ends once the window told
# that the file could not be saved there.
source "$(dirname "$0")/e2e_common.sh"
client=$1 peer=$2 room=$4 blocked=${5:-}
e2e_home "$3" moderation-e2e-access-code salt-e2e-4567 MINI
mkdir -p "$work/bin" "$work/scene"
export PATH="$work/bin:$PATH"

# The desktop's mail program and browser: each call's arguments, NUL-separated, one file per call.
# xdg-email holds the call open until <work>/mail-release exists (at most 30 s) and ends with the
# code in <work>/mail-exit.
cat >"$work/bin/xdg-email" <<SCRIPT
#!/bin/sh
n=\$(ls "$work" | grep -c '^xdg-email.args')
printf '%s\\0' "\$@" > "$work/xdg-email.args.\$n"
for _ in \$(seq 300); do [ -e "$work/mail-release" ] && break; sleep 0.1; done
exit \$(cat "$work/mail-exit" 2>/dev/null || echo 0)
SCRIPT
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\\n' "\$@" >> "$work/xdg-open.log"
SCRIPT
chmod 755 "$work/bin/xdg-email" "$work/bin/xdg-open"

# The scene's pictures and the whiteboard file (a small valid PDF).
colours=(x "#8E24AA" "#3949AB" "#00897B" "#F4511E" "#6D4C41")
for i in 1 2 3 4 5; do
  convert -size 869x483 "xc:${colours[$i]}" -fill white -gravity center -pointsize 90 -annotate 0 "Laptop $i" \
    "$work/scene/thumb-$i.jpg" || fail "convert"
done
convert -size 1920x1080 gradient:'#0D47A1-#42A5F5' -fill white -gravity center -pointsize 120 -annotate 0 "Wallpaper" \
  "$work/scene/wallpaper.png" || fail "convert"
/usr/bin/python3 - "$work/whiteboard.pdf" <<'PY'
import sys
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R >>"]
stream = b"0 0 1 rg 40 40 320 220 re f"
objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(stream), stream))
out = bytearray(b"%PDF-1.4\n")
offsets = []
for i, body in enumerate(objects, 1):
    offsets.append(len(out))
    out += b"%d 0 obj\n%s\nendobj\n" % (i, body)
xref = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
for o in offsets:
    out += b"%010d 00000 n \n" % o
out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open(sys.argv[1], "wb").write(out)
PY

[ "$blocked" = blocked ] && mkdir -p "$work/Documents" && echo "not a folder" >"$work/Documents/Lumaportal_downloads"
e2e_xvfb
e2e_openbox
e2e_peer "$peer" --address 127.0.0.1 --port 6542 --room "$room" --moderation-scene "$work/scene" \
  --offer-file "$work/whiteboard.pdf"
e2e_client "$client" -p "$code" -enablelogging -debuglogging -consolelogging

drag() { # x1 y1 x2 y2: a pressed pointer moved in steps
  local i
  xdotool mousemove "$1" "$2" mousedown 1
  for i in $(seq 1 12); do
    xdotool mousemove $(($1 + ($3 - $1) * i / 12)) $(($2 + ($4 - $2) * i / 12))
    nap 0.03
  done
  xdotool mouseup 1
}

wait_until 90 is_state inactive || fail "REST never answered"
curl -s -X PUT "$rest/connect?name=127.0.0.1&method=LAN" >/dev/null
wait_until 30 is_state "ready to share" || fail "not connected"

# The whiteboard file: stored, announced, opened on request.
wait_until 30 peer_has "DELIVERED res-wb-1" || fail "the file was not delivered"
folder="$work/Documents/Lumaportal_downloads"
if [ "$blocked" = blocked ]; then
  wait_until 20 is_visible userDialog || fail "no notice"
  check notice "$(answer uiObject/userDialogText/text 's/.*"text":"\([^"]*\)".*/\1/p')"
  check log-line "$(grep -c "\[AnnotationFileHandler::onFileCompleted\] Could not create file $folder/" "$work/client.log")"
  check files-outside "$(find "$work" -newer "$work/whiteboard.pdf" -name '*.pdf' | wc -l)"
  shot 01-file-not-saved
  e2e_exit_client
  qml_warnings
  echo "DONE"
  exit 0
fi
stored() { ls "$folder"/*.pdf >/dev/null 2>&1; }
wait_until 20 stored || fail "no file stored"
pdf=$(ls "$folder"/*.pdf | head -n1)
check file-name "$(basename "$pdf")"
cmp -s "$pdf" "$work/whiteboard.pdf" && check file-equal yes || check file-equal no
pdfinfo "$pdf" >/dev/null 2>&1 && check pdfinfo ok || check pdfinfo failed
check files-outside "$(find "$work" -newer "$work/whiteboard.pdf" -name '*.pdf' ! -path "$folder/*" | wc -l)"
wait_until 10 is_visible userDialog || fail "no notice"
check notice "$(answer uiObject/userDialogText/text 's/.*"text":"\([^"]*\)".*/\1/p')"
check notice-button "$(answer uiObject/userDialogRightButton/text 's/.*"text":"\([^"]*\)".*/\1/p')"
shot 01-file-notice
window=$(xdotool search --onlyvisible --name '^Lumaportal$' | head -n1)
xdotool windowactivate --sync "$window" 2>/dev/null
# The notice came by itself: it takes keys once its moment is over, as a person reads it first.
keys_settled
xdotool key --window "$window" Return
opened() { [ -s "$work/xdg-open.log" ]; }
wait_until 10 opened || fail "the file was not opened"
check opened "$(head -n1 "$work/xdg-open.log")"

# Moderation: started over REST, the scene on screen, gestures.
curl -s -X POST --data '"START"' "$rest/moderation/state" >/dev/null
moderation_window() { xdotool search --onlyvisible --name "^Moderation - " >/dev/null 2>&1; }
wait_until 30 moderation_window || fail "no moderation window"
wait_until 20 peer_has "thumbnail OK" || true
# The title is read again until it answers: on a busy display a window found a moment ago can be
# between maps (full screen under openbox) when it is asked.
mtitle=""
moderation_title() {
  mtitle=$(for w in $(xdotool search --onlyvisible --name '^Moderation - ' 2>/dev/null); do
    xdotool getwindowname "$w" 2>/dev/null
  done | grep -m1 '^Moderation - ')
  [ -n "$mtitle" ]
}
wait_until 10 moderation_title || true
check window-title "$mtitle"
# The same for the geometry: asked again until the window answers.
mgeometry=""
moderation_geometry() {
  local w WIDTH="" HEIGHT="" X="" Y=""
  w=$(xdotool search --onlyvisible --name '^Moderation - ' 2>/dev/null | head -n1)
  [ -n "$w" ] && eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
  mgeometry="${WIDTH}x${HEIGHT}+$X+$Y"
  [ -n "$WIDTH" ]
}
wait_until 10 moderation_geometry || true
check window-geometry "$mgeometry"
nap 1
shot 02-moderation
# The client's sources once it lists all five. While the moderation window draws its scene a busy
# client takes seconds to answer (the window and the REST answers share the GUI thread): one query
# with its 5 s limit can come back empty, so the list is asked for again until it is complete.
msources=""
sources_listed() {
  msources=$(get moderation/source | tr -d "[:space:]")
  [[ $msources == *Laptop1* && $msources == *Laptop5* ]]
}
wait_until 30 sources_listed || true
check sources "$msources"
# The room's display as the room named it.
mdisplay=""
display_named() {
  mdisplay=$(get moderation/display | sed -n 's/.*"displayName" *: *"\([^"]*\)".*/\1/p' | head -n1)
  [ -n "$mdisplay" ]
}
wait_until 10 display_named || true
check display-name "$mdisplay"
check arrival-registration "$(grep -c 'register 5 src-1:869x483@2000 src-2:869x483@2000 src-3:869x483@2000 src-4:869x483@2000 src-5:869x483@2000' "$work/peer.log")"
# Two rows: handle at 540, display one 810x450 at (555, 45); grid cells 476 wide, first row at 686.
drag 714 686 960 270
wait_until 10 peer_has "MODERATION add src-4 display-1 0 0 tile" && check drag-to-display ok || check drag-to-display missing
xdotool mousemove 960 270 click --repeat 2 --delay 80 1
wait_until 10 peer_has "MODERATION add src-1 display-1 0 0 full" && check double-click ok || check double-click missing
drag 960 270 960 820
wait_until 10 peer_has "MODERATION remove src-1 display-1" && check drag-off ok || check drag-off missing
xdotool mousemove 960 561 click 1
slow() { grep -q 'MODERATION register .*@10000' "$work/peer.log"; }
wait_until 10 slow && check slow-rate ok || check slow-rate missing
grep -q 'MODERATION register .*:810x450@2000' "$work/peer.log" && check window-size-registration ok || check window-size-registration missing
wmctrl -c "Moderation - "
wait_until 10 peer_has "MODERATION stop moderation-1" && check closed-stops ok || check closed-stops missing
emptied() { [ "$(get moderation/source | tr -d '[:space:]')" = "null" ] || [ "$(get moderation/source | tr -d '[:space:]')" = "[]" ]; }
wait_until 10 emptied && check model-emptied ok || check model-emptied "$(get moderation/source | tr -d '[:space:]')"

# Feedback: the real logs zipped, the mail program called; while it runs the MINI window says so.
window=$(xdotool search --onlyvisible --name '^Lumaportal$' | head -n1)
xdotool windowactivate --sync "$window" 2>/dev/null
curl -s -X POST "$rest/uiAction/feedback/launchMailAsync" >/dev/null
mail_called() { [ -e "$work/xdg-email.args.0" ]; }
wait_until 20 mail_called || fail "xdg-email was not called"
wait_until 10 is_visible userDialog || fail "no preparing notice"
check preparing "$(answer uiObject/userDialogText/text 's/.*"text":"\([^"]*\)".*/\1/p')"
check preparing-button "$(answer uiObject/userDialogRightButton/text 's/.*"text":"\([^"]*\)".*/\1/p')"
shot 03-feedback-preparing
touch "$work/mail-release"
closed_notice() { [ "$(visible userDialog)" = "false" ]; }
wait_until 10 closed_notice && check preparing-closed ok || check preparing-closed no
/usr/bin/python3 - "$work/xdg-email.args.0" <<'PY'
import sys
args = open(sys.argv[1], "rb").read().split(b"\0")[:-1]
args = [a.decode() for a in args]
print("CHECK mail-options", " ".join(a for a in args if a.startswith("--")))
print("CHECK mail-subject", args[args.index("--subject") + 1])
print("CHECK mail-body-length", len(args[args.index("--body") + 1]))
print("CHECK mail-recipient", args[-1])
print("CHECK mail-attachment", args[args.index("--attach") + 1])
PY
zip="$work/tmp/lumaportal-$(id -u)/lumaportal.zip"
check zip-mode "$(stat -c %a "$zip") $(stat -c %a "$(dirname "$zip")")"
unzip -t "$zip" >/dev/null 2>&1 && check unzip-t ok || check unzip-t failed
check zipinfo-methods "$(zipinfo -v "$zip" | sed -n 's/^ *compression method: *//p' | sort -u | tr '\n' ' ')"
/usr/bin/python3 - "$zip" "$work/data" <<'PY'
import sys, zipfile, os, glob
z = zipfile.ZipFile(sys.argv[1])
logs = {os.path.basename(p): p for p in glob.glob(sys.argv[2] + "/**/*.log", recursive=True)}
names = z.namelist()
ok = bool(names) and all("/" not in n and n in logs and open(logs[n], "rb").read().startswith(z.read(n)) and z.getinfo(n).flag_bits & 0x800 for n in names)
print("CHECK zip-logs", "ok" if ok else "bad %s %s" % (names, sorted(logs)))
PY
# A failing mail program: the error, and the support page opened.
echo 3 >"$work/mail-exit"
rm -f "$work/mail-release"
: >"$work/xdg-open.log"
curl -s -X POST "$rest/uiAction/feedback/launchMailAsync" >/dev/null
second_call() { [ -e "$work/xdg-email.args.1" ]; }
wait_until 20 second_call || fail "xdg-email was not called again"
touch "$work/mail-release"
opened_support() { grep -q "support" "$work/xdg-open.log" 2>/dev/null; }
wait_until 10 opened_support && check support-page "$(cat "$work/xdg-open.log")" || check support-page none
check mail-error "$(grep -c '\[Feedback::launchMailAsync\] Failed to launch mail client' "$work/client.log")"

e2e_exit_client
qml_warnings
echo "DONE"
