#!/usr/bin/env bash
# Makes a .deb again with dpkg-deb, in place: its true Installed-Size and every entry's time set to
# the source's date, so that one source date gives the same bytes on any machine at any time.
#
#   SOURCE_DATE_EPOCH=<seconds> packaging/remake-deb.sh DEB
#
# CPack counts the program twice (again through the /usr/bin link) and stamps the files with the
# time of its install step. Installed-Size as dpkg-gencontrol counts it: each file's size in KiB,
# rounded up, and 1 KiB for every other entry. The times are set, not only clamped: dpkg-deb clamps
# only the times later than SOURCE_DATE_EPOCH, so a source date later than the build machine's clock
# (a commit from a machine whose clock was ahead) would keep the install step's times.
set -euo pipefail
deb=$1
[ -n "${SOURCE_DATE_EPOCH:-}" ] || { echo "remake-deb: SOURCE_DATE_EPOCH is not set" >&2; exit 2; }
tree=$(mktemp -d "$(dirname "$deb")/remake.XXXXXX")
trap 'rm -rf -- "$tree"' EXIT
dpkg-deb --raw-extract "$deb" "$tree/root"
installed_kib=$(find "$tree/root" -mindepth 1 -path "$tree/root/DEBIAN" -prune -o -printf '%y %s\n' |
  awk '$1 == "f" { kib += int(($2 + 1023) / 1024); next } { kib += 1 } END { print kib }')
sed -i "s/^Installed-Size: .*/Installed-Size: $installed_kib/" "$tree/root/DEBIAN/control"
# Last, after every change in the tree (each one moves its folder's time).
find "$tree/root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$tree/root" "$tree/new.deb" >/dev/null
mv -f "$tree/new.deb" "$deb"
