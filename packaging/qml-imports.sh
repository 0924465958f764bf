#!/usr/bin/env bash
# The QML modules the client's QML imports (the QML of app/, its tests left out: what the program
# carries in its resources), found as the QML engine looks for them on this machine
# (Module/Path.<major>, then Module/Path), one line per import:
#   URI MAJOR QMLDIR     a module of the system: the qmldir the engine reads
#   URI MAJOR own        one of the program's own (its qmldir in the tree, or registered from C++)
#   URI MAJOR missing    this machine has no such module
# scripts/package makes the QML part of the Depends from it; the package's end-to-end test checks
# every Depends against it and the programs' libraries.
#
#   packaging/qml-imports.sh SOURCE_TREE [QML_ROOT]
set -euo pipefail

tree=$1
qml_root=${2:-/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)/qt5/qml}
while read -r uri major; do
  path=${uri//.//}
  found=missing
  for candidate in "$path.$major" "${path%/*}.$major/${path##*/}" "$path"; do
    [ -f "$qml_root/$candidate/qmldir" ] && { found=$qml_root/$candidate/qmldir; break; }
  done
  if [ "$found" = missing ]; then
    if grep -rqs --include=qmldir -x "module $uri" "$tree/app" || grep -rqsF --include='*.cpp' "(\"$uri\", $major," "$tree/app"; then
      found=own
    fi
  fi
  echo "$uri $major $found"
done < <(find "$tree/app" -name '*.qml' -not -path '*/tests/*' -print0 |
  xargs -0 sed -n 's/^[[:space:]]*import[[:space:]]\+\([A-Za-z][A-Za-z0-9.]*\)[[:space:]]\+\([0-9]\+\)\..*/\1 \2/p' | sort -u)
