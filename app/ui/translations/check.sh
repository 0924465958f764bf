#!/usr/bin/env bash
# Fails when lupdate finds a text of the user interface that a translation file does not hold yet
# (run tools/fill.py after lupdate), or when a German text is missing.
#   check.sh <source dir of app/> <lupdate>
set -u
app=$1 lupdate=${2:-lupdate}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$app"/ui/translations/lumaportal_*.ts; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  "$lupdate" -silent -locations none -no-obsolete "$app/ui/qml" "$app/ui/UI_V4" "$app/ui/UIController.h" \
    "$app/ui/UIController.cpp" "$app/ui/ConnectionErrorText.cpp" "$app/main.cpp" -ts "$work/$name" >/dev/null 2>&1
  new=$(/usr/bin/python3 - "$ts" "$work/$name" <<'PY'
import sys, xml.etree.ElementTree as ET
def texts(path):
    return {(c.find("name").text, m.find("source").text)
            for c in ET.parse(path).getroot().iter("context") for m in c.iter("message")}
for context, source in sorted(texts(sys.argv[2]) - texts(sys.argv[1])):
    print("%s: %s" % (context, source))
PY
)
  if [ -n "$new" ]; then
    echo "$name lacks:"; echo "$new" | sed 's/^/  /'; status=1
  fi
done
unfinished=$(grep -c 'type="unfinished"' "$app/ui/translations/lumaportal_de.ts")
[ "$unfinished" = 0 ] || { echo "lumaportal_de.ts: $unfinished texts without German"; status=1; }
[ $status = 0 ] && echo "translations complete"
exit $status
