#!/usr/bin/env bash
# What a package built from the tree adds to its Version: nothing for a clean checkout of a commit,
# "~dirty.<the first 12 hex digits of the SHA-256 of the changes>" for a tree whose tracked files
# differ from the commit (staged or not; untracked files are no change, as for git describe --dirty).
# "~" sorts below the clean commit's Version, so such a build never shadows it, and two different
# changes give two Versions. Prints the suffix (an empty line when clean) and, for a changed tree,
# the number of changed files as a second line.
#
#   packaging/version-suffix.sh TREE
set -euo pipefail
tree=$1
git -C "$tree" rev-parse --verify --quiet HEAD >/dev/null || { echo; exit 0; } # no commit to differ from
changed=$(git -C "$tree" status --porcelain --untracked-files=no | wc -l)
if [ "$changed" = 0 ]; then
  echo
  exit 0
fi
hash=$(git -C "$tree" -c core.quotepath=on diff --no-color --no-ext-diff --binary HEAD | sha256sum | cut -c1-12)
echo "~dirty.$hash"
echo "$changed"
