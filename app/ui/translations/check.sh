#!/usr/bin/env bash
# Fails when lupdate finds a text of the user interface that a translation file does not hold yet
# (run lupdate, then tools/fill.py), or when any file has a text without translation or one whose
# placeholders, keyboard accelerators or plural forms do not match its source (tools/check_texts.py).
#   check.sh <source dir of app/> <lupdate>
# LUMA_TS_LANGUAGES="de ru" checks only those files (for a translator's own runs; CI checks all).
set -u
app=$1 lupdate=${2:-lupdate}
only=${LUMA_TS_LANGUAGES:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$app"/ui/translations/lumaportal_*.ts; do
  name=$(basename "$ts")
  code=${name#lumaportal_}; code=${code%.ts}
  if [ -n "$only" ] && ! [[ " $only " == *" $code "* ]]; then continue; fi
  cp "$ts" "$work/$name"
  "$lupdate" -silent -locations none -no-obsolete "$app/ui/qml" "$app/ui/UI_V4" "$app/ui/UIController.h" \
    "$app/ui/UIController.cpp" "$app/ui/ConnectionErrorText.cpp" "$app/ui/ShareRefusalText.cpp" "$app/ui/ShareStatus.h" "$app/ui/ShareStatus.cpp" "$app/main.cpp" -ts "$work/$name" >/dev/null 2>&1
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
# shellcheck disable=SC2086
/usr/bin/python3 "$app/ui/translations/tools/check_texts.py" "$app/ui/translations" $only || status=1
[ $status = 0 ] && echo "translations complete"
exit $status
