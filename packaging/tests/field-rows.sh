# The rows of installed-e2e.sh for what a fleet's machines meet on their way to the package under
# test (sourced by it, in the fresh root, as root). Each row starts from a purge. Earlier builds
# shipped the company's file as a conffile: main's ca151fa4 as "Lumaportal Installer.conf" (STAGE/
# former), 4a0c0228 (STAGE/join, the last of them) as lumaportal-installer.conf, with maintainer
# scripts that moved it, joined it into a configuration tool's file on a rollback and split it again.
# The package under test ships none and copies nothing: from any state those builds leave, the
# company's file stays where it is (or comes back there from what such a rollback kept), read below
# the drop-ins, only templates and copies go; the client then answers the company's REST code and
# trusts its CA, and a tool's own values stay the tool's. Later builds are the package under test
# made again with a later Version.
#   dropin-upgrades       a fresh install beside a company's drop-in, then two later builds whose
#                         example changed, by unattended-upgrade: no prompt, nothing held back, the
#                         drop-in byte for byte; the client with only that file answers its REST code;
#   dropin-trust          beside the company's drop-in one of mode 0666, a link to the user's file, a
#                         200-MB file: each skipped and said, the company's values counted;
#   tool-rewrites         a tool writing an earlier build's file after the upgrade (moved by
#                         4a0c0228, ca151fa4's former name, and where an earlier build of this package
#                         had carried it into 00-carried-over.conf): its rotated code answered, the old
#                         one refused;
#   field-former          from ca151fa4: its template (it goes, nothing left), its edited file (in
#                         place), both names (both in place, the former read below the new);
#   field-moved           moved by 4a0c0228 (and beside a tool's file written after the move), then
#                         this build and two later ones: the file in place, nothing moved;
#   field-joined-forward  4a0c0228's rollback beside a tool's file and its forward, then this build;
#   field-rolled-back     rolled back to ca151fa4 beside a tool's file (the joined file as it was:
#                         both files back; the administrator's rotated code in it: that file stays;
#                         the tool's whole file written anew with a salt and a DEFAULT_UI of its own:
#                         the company's file back), then this build;
#   field-killed          4a0c0228's rollbacks that did not end: killed after its postrm moved the
#                         company's file back (then dpkg --configure -a, and that and the reinstall of
#                         4a0c0228's build), killed at its unpack beside a tool's file (which the
#                         tool then writes anew with a salt of its own); then this build;
#   field-dpkg-new        the company's values left in lumaportal-installer.conf.dpkg-new by two
#                         builds with dpkg-maintscript-helper mv_conffile (ca09a6dd's), then this
#                         build and two later ones: that file as it was, the client as before;
#   readme-rollback       the package README's one command back to ca151fa4's build and to 4a0c0228's, and
#                         forward by unattended-upgrade, from an upgraded machine, a fresh install and
#                         one without drop-ins: the values as before, nothing prompted, no copy left,
#                         a code revoked in the drop-in refused;
#   purge                 after the transition: what the package made goes, the files that are not
#                         its own stay, named in one line.

join_debs=("$STAGE"/join/lumaportal_*_amd64.deb)
join_deb=${join_debs[0]}
join_version=$(dpkg-deb --field "$join_deb" Version 2>/dev/null || true)
publish_join() {
  [ -f "$join_deb" ] || fail "no build of 4a0c0228 in $STAGE/join"
  publish join "$join_deb"
}

# A build later than the package under test by some days: the .deb made again with that Version
# (its control file and maintainer scripts), and with its example of a company's settings changed
# where asked (the conffile, for a build that ships one).
later_version() { # days: the package's Version as a build of a source date that many days later
  local stamp=${package_version#*+}
  stamp=${stamp%%~*}
  echo "${package_version%%+*}+$(date -u -d "@$(($(date -u -d "${stamp:0:8} ${stamp:9:2}:${stamp:11:2}:${stamp:13:2}" +%s) + $1 * 86400))" +%Y%m%dT%H%M%SZ)"
}
rebuilt_as() { # deb version [script|example]: prints the path of that .deb made again with the
  # Version given (and the maintainer script given as its preinst, postinst and postrm, or its
  # example changed)
  local from=$1 version=$2 how=${3:-} tree out example folder=$work/rebuilt${3:+-$(basename "${3:-}")}
  out=$folder/$(dpkg-deb --field "$from" Package)_${version}_amd64.deb
  [ -f "$out" ] && { echo "$out"; return; }
  mkdir -p "$folder"
  tree=$(mktemp -d "$folder/tree.XXXXXX")
  dpkg-deb --raw-extract "$from" "$tree"
  if [ "$how" = example ]; then
    example=usr/share/doc/lumaportal/examples/50-company.conf
    [ ! -f "$tree/DEBIAN/conffiles" ] || example=$(head -n 1 "$tree/DEBIAN/conffiles" | sed 's|^/||')
    echo "; a line added in the build of Version $version" >>"$tree/$example"
    sed -i "s|^[0-9a-f]*  $example\$|$(md5sum <"$tree/$example" | cut -d' ' -f1)  $example|" "$tree/DEBIAN/md5sums"
  elif [ -n "$how" ]; then
    for name in preinst postinst postrm; do install -m 755 "$how" "$tree/DEBIAN/$name"; done
  fi
  for name in control preinst postinst postrm; do
    [ ! -f "$tree/DEBIAN/$name" ] || sed -i "s/$(dpkg-deb --field "$from" Version | sed 's/\./\\./g')/$version/g" "$tree/DEBIAN/$name"
  done
  dpkg-deb --root-owner-group -Zxz --build "$tree" "$out" >/dev/null
  rm -rf "$tree"
  echo "$out"
}
publish_later() { # days [example]: a later build in the repository; prints its Version
  local later
  later=$(rebuilt_as "$deb" "$(later_version "$1")" "${2:-}")
  mkdir -p "$repo/later"
  cp "$later" "$repo/later/"
  index_repository
  apt_get update -qq >"$work/update-later.log" 2>&1 || { cat "$work/update-later.log"; fail "apt-get update"; }
  dpkg-deb --field "$later" Version
}

# The package purged, the company's folder and what earlier builds kept emptied; the repository
# with the earlier builds and the package under test, no later build.
start_clean() {
  dpkg --configure -a >"$work/start-configure.log" 2>&1 </dev/null || true # after a row that stopped mid-way
  apt_get purge -y lumaportal >"$work/start-purge.log" 2>&1 </dev/null || { tail "$work/start-purge.log"; fail "purge"; }
  rm -rf -- /etc/xdg/Velto /var/lib/lumaportal "$repo/later"
  index_repository
  apt_get update -qq >"$work/update-start.log" 2>&1 || { cat "$work/update-start.log"; fail "apt-get update"; }
  publish_former
  publish_join
  publish_newer
}
install_version() { # version log [apt option...]: that build from the repository, as apt installs it
  local version=$1 log=$2
  shift 2
  apt_get install -y --allow-downgrades --no-install-recommends "$@" "lumaportal=$version" >"$log" 2>&1 </dev/null ||
    { tail -n 12 "$log"; fail "apt-get install lumaportal=$version exited non-zero"; }
  [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $version" ] ||
    fail "after installing $version: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
}
# ca151fa4's build installed and its file edited with the company's values (kept in former-file).
start_from_former() {
  start_clean
  install_version "$former_version" "$work/start-install.log"
  [ -f "$former_store" ] && [ ! -e "$conffile" ] || fail "$former_version did not install $former_store alone"
  cat "$work/company-lines" >>"$former_store"
  cp -p "$former_store" "$work/former-file"
}
# Then 4a0c0228's build, which moves the company's file to lumaportal-installer.conf.
start_moved() {
  start_from_former
  install_version "$join_version" "$work/start-moved.log"
  cmp -s "$conffile" "$work/former-file" || fail "$join_version did not move the company's file to $conffile"
}
# A configuration tool's file of the former name: one value of the company's file of its own (a
# salt, which must lose), its DEFAULT_UI, and a second REST access code over the company's salt.
tool_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
tool_salt=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
write_tool_file() { # copy [access-code [salt [DEFAULT_UI]]]: the tool's file and a copy of it
  printf '; written by a configuration tool\n[General]\nDEFAULT_UI=%s\nRestAccessSalt=%s\nRestAccessCode2=%s%s\n' \
    "${4:-MINI}" "${3:-$tool_salt}" "$(sha3 "${2:-$tool_code}")" "$(sha3 "$salt")" >"$former_store"
  cp -p "$former_store" "$1"
}
# 4a0c0228's rollback to ca151fa4 beside a tool's file: that build's scripts join the company's
# values into the tool's file and keep both in /var/lib/lumaportal.
start_rolled_back() { # tool-file
  start_moved
  write_tool_file "$1"
  install_version "$former_version" "$work/start-rollback.log"
  grep -qF "RestAccessSalt=$salt" "$former_store" && [ -f /var/lib/lumaportal/company-before-rollback.conf ] ||
    fail "the rollback to $former_version did not join the company's file into the tool's"
}

# Where the bytes of a file are now, for a failure's message.
now_in() { # file
  local found=() path
  while IFS= read -r path; do cmp -s "$path" "$1" && found+=("${path#/etc/xdg/Velto/}"); done < <(find /etc/xdg/Velto -type f 2>/dev/null)
  echo "${found[*]:-no file}"
}
# After the upgrade to the package under test (the log its output): nothing copied, said nowhere;
# each file given holds the bytes given (the company's file where it was, a tool's as it was); no
# conffile of either name left to dpkg but obsolete ones, nothing in the drop-in folder, nothing in
# /var/lib/lumaportal, no 00-carried-over.conf.
in_place_check() { # version log [file bytes-file]...
  local version=$1 log=$2
  shift 2
  while [ $# -gt 0 ]; do
    cmp -s "$1" "$2" || fail "after the upgrade to $version $1 is not as expected (those bytes are in: $(now_in "$2"); the company's salt in: $(grep -rlF "RestAccessSalt=$salt" /etc/xdg/Velto | paste -sd'|'))"
    shift 2
  done
  if grep -E 'are now|carried over' "$log"; then fail "the upgrade to $version copied or said it copied the company's file (above)"; fi
  [ -z "$(dpkg-query -W -f='${Conffiles}\n' lumaportal | awk 'NF && $NF != "obsolete"')" ] ||
    fail "after the upgrade to $version dpkg records conffiles: $(dpkg-query -W -f='${Conffiles}' lumaportal | paste -sd'|')"
  [ -z "$(find "$dropins" -mindepth 1 | paste -sd'|')" ] || fail "the drop-in folder holds $(find "$dropins" -mindepth 1 | paste -sd'|')"
  [ ! -e /var/lib/lumaportal ] || fail "the upgrade to $version left /var/lib/lumaportal: $(find /var/lib/lumaportal | paste -sd'|')"
  if dpkg --verify lumaportal 2>&1 | grep missing; then fail "dpkg --verify misses a file after the upgrade to $version"; fi
}
# The company's bytes at one of the two names an earlier build used (which one, a rollback that did
# not end decided), the other name the tool's file where one is given.
company_in_place() { # version log company-bytes [tool-file]
  local at=$conffile
  cmp -s "$conffile" "$3" || at=$former_store
  if [ -n "${4:-}" ]; then
    [ "$at" = "$conffile" ] || fail "after the upgrade to $1 the company's file is not $conffile (its bytes are in: $(now_in "$3"))"
    in_place_check "$1" "$2" "$at" "$3" "$former_store" "$4"
  else
    in_place_check "$1" "$2" "$at" "$3"
  fi
  echo "   the company's file in place at $at"
}
# The client of the version installed, as the ordinary user with /tmp noexec: with the access code
# given (the company's by default) the REST API answers and the company's CA trusts the peer; with
# answers, the REST API answers that code. The files it read are logged.
client_reads() { # name version [code [answers]]
  with_noexec_tmp run_inner "$1" "${4:-values}" "$2" "${3:-$access_code}"
  echo "   $2's client $([ "${4:-values}" = values ] && echo "trusted the company's CA and ")answered the $([ "${3:-$access_code}" = "$access_code" ] && echo "company's" || echo "given") REST code; $(cat "$work/$1/installer-settings")"
}
# The client of the version installed, as the ordinary user, given a code it must refuse: it says
# so, and the REST API stays off.
client_refuses() { # name version code
  with_noexec_tmp run_inner "$1" refuses "$2" "$3"
  echo "   $2's client refused the given REST code; $(cat "$work/$1/installer-settings")"
}
# Runs a command with /tmp mounted noexec, nosuid, nodev, as on a hardened machine; /tmp as it was
# after (apt and debconf run scripts from it), also where the command ends the row.
with_noexec_tmp() {
  noexec_tmp
  "$@"
  mount -o remount,exec,suid,dev /tmp
  trap - EXIT
}

# A fresh install beside the company's drop-in (a configuration tool wrote it first), then two
# later builds whose example of a company's settings changed, by unattended-upgrade: each upgrades
# (no conffile prompt, nothing held back), the drop-in byte for byte, nothing beside it; the client
# with only that file answers its REST code and trusts its CA.
dropin_upgrades_row() {
  local days version
  start_clean
  mkdir -p "$dropins"
  { echo "; the company's settings"; echo "[General]"; cat "$work/company-lines"; } >"$store"
  cp -p "$store" "$work/company-file"
  install_version "$package_version" "$work/dropin-install.log"
  only_company_dropin "after the install"
  for days in 1 2; do
    version=$(publish_later "$days" example)
    unattended_upgrade "$version" "$work/dropin-unattended-$days.log"
    grep -q "Packages that will be upgraded: lumaportal" "$work/dropin-unattended-$days.log" ||
      fail "unattended-upgrade did not name lumaportal among the packages it upgrades"
    only_company_dropin "after unattended-upgrade to $version"
    echo "   $version (its example changed) by unattended-upgrade: no prompt, the company's drop-in byte for byte"
  done
  client_reads dropin-only "$version"
  grep -qxF "Installer settings: \"$store\"" "$work/dropin-only/installer-settings" ||
    fail "the client read $(cat "$work/dropin-only/installer-settings"), not $store alone"
}
row dropin-upgrades dropin_upgrades_row

# Beside the company's drop-in, files others than root could write, each alone: a drop-in of mode
# 0666, a link to a file the ordinary user owns, a 200-MB (sparse) file. The user's file sets a salt
# and a code of its own. Each is skipped and named with the reason on the start-up line; the client
# answers the company's code within its usual time and trusts its CA, and refuses the user's code.
dropin_trust_row() {
  local how user_code user_salt user_file=$user_home/my-settings.conf expected
  start_clean
  mkdir -p "$dropins"
  { echo "; the company's settings"; echo "[General]"; cat "$work/company-lines"; } >"$store"
  install_version "$package_version" "$work/trust-install.log"
  for how in mode-0666 link-to-a-user-file 200-MB; do
    rm -f "$dropins/60-other.conf" "$user_file"
    user_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    user_salt=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    printf '[General]\nRestAccessSalt=%s\nRestAccessCode1=%s%s\nBaseUnitCACertificate=/nonexistent/user-ca.pem\n' \
      "$user_salt" "$(sha3 "$user_code")" "$(sha3 "$user_salt")" >"$work/user-values"
    case $how in
    mode-0666)
      cp "$work/user-values" "$dropins/60-other.conf"
      chmod 0666 "$dropins/60-other.conf"
      expected="it is writable by others (mode 0666)"
      ;;
    link-to-a-user-file)
      install -o "$user" -m 644 "$work/user-values" "$user_file"
      ln -s "$user_file" "$dropins/60-other.conf"
      expected="a link to \"$user_file\": the folder \"$user_home\" is owned by uid $uid, not by root"
      ;;
    200-MB)
      cp "$work/user-values" "$dropins/60-other.conf"
      truncate -s 200M "$dropins/60-other.conf"
      expected="200.0 MiB, above the 1.0 MiB a settings file may hold"
      ;;
    esac
    client_reads "trust-$how" "$package_version"
    grep -qF "Installer settings: \"$store\"; skipped, its values not read: \"$dropins/60-other.conf\" ($expected)" "$work/trust-$how/installer-settings" ||
      fail "the start-up line did not name $dropins/60-other.conf as skipped ($expected): $(cat "$work/trust-$how/installer-settings")"
    client_refuses "trust-$how-user-code" "$package_version" "$user_code"
    echo "   $how: skipped and said, the company's code answered and its CA trusted, the user's code refused"
  done
  rm -f "$dropins/60-other.conf" "$user_file"
}
row dropin-trust dropin_trust_row

# A configuration tool (or the company's configuration management) that goes on writing the file of
# an earlier build after the upgrade, rotating the REST code there: the rotated code is answered, the
# old one not. From 4a0c0228's moved file (lumaportal-installer.conf) and from ca151fa4's edited file
# (the former name); and on a machine an earlier build of this package carried the file on
# (00-carried-over.conf above it, the file kept as .dpkg-bak), the next build by unattended-upgrade.
tool_rewrites_row() {
  local from file new_code version days=0
  for from in moved former carried; do
    days=$((days + 1))
    file=$conffile
    case $from in
    moved) start_moved ;;
    former) start_from_former && file=$former_store ;;
    carried) start_moved ;;
    esac
    unattended_upgrade "$package_version" "$work/rewrites-$from.log"
    if [ "$from" = carried ]; then
      # As that build left it: the file copied into the folder, the file itself kept aside.
      cp -p "$file" "$carried" && mv "$file" "$file.dpkg-bak"
    fi
    new_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    sed "s/^RestAccessCode1=.*/RestAccessCode1=$(sha3 "$new_code")$(sha3 "$salt")/" "$work/former-file" >"$file"
    if [ "$from" = carried ]; then
      version=$(publish_later "$days")
      unattended_upgrade "$version" "$work/rewrites-$from-later.log"
      [ ! -e "$carried" ] || fail "after the upgrade to $version $carried still stands above $file, which the tool writes"
    else
      version=$package_version
    fi
    client_reads "rewrites-$from-rotated" "$version" "$new_code"
    client_refuses "rewrites-$from-old" "$version" "$access_code"
    echo "   $from: the code rotated in $file answered, the old one refused"
  done
}
row tool-rewrites tool_rewrites_row

# From ca151fa4's build through unattended-upgrade: its template goes (nothing left but the empty
# drop-in folder); its edited file stays in place, read there; where the administrator wrote a
# lumaportal-installer.conf before (both names), both stay, the former read below it, as 4a0c0228's
# client read both: no question either way.
field_former_row() {
  local edited admin_file=$work/admin-file
  for edited in no yes both; do
    start_from_former
    if [ "$edited" = no ]; then
      dpkg-deb --fsys-tarfile "$former_deb" | tar -xO ".$former_store" >"$former_store"
    elif [ "$edited" = both ]; then
      printf '; written by the administrator before the roll-out\n[General]\nDEFAULT_UI=MINI\n' >"$conffile"
      cp -p "$conffile" "$admin_file"
    fi
    unattended_upgrade "$package_version" "$work/former-$edited.log"
    case $edited in
    no)
      [ "$(find /etc/xdg/Velto -mindepth 1 | paste -sd'|')" = "$dropins" ] ||
        fail "from the template: /etc/xdg/Velto holds $(find /etc/xdg/Velto -mindepth 1 | paste -sd'|'), not the empty $dropins"
      if grep -q "are now" "$work/former-$edited.log"; then fail "the template was carried"; fi
      echo "   $former_version's template -> $package_version: nothing copied, nothing left but the empty $dropins"
      ;;
    yes)
      in_place_check "$package_version" "$work/former-$edited.log" "$former_store" "$work/former-file"
      [ "$(ls -A /etc/xdg/Velto | paste -sd'|')" = "Lumaportal Installer.conf|lumaportal-installer.conf.d" ] ||
        fail "beside the company's $former_store: $(ls -A /etc/xdg/Velto | paste -sd'|')"
      client_reads former-edited "$package_version"
      ;;
    both)
      in_place_check "$package_version" "$work/former-$edited.log" "$conffile" "$admin_file" "$former_store" "$work/former-file"
      client_reads former-both "$package_version"
      grep -qxF "Installer settings: \"$former_store\" (the former name), then \"$conffile\"; a later file's value counts" "$work/former-both/installer-settings" ||
        fail "the client read $(cat "$work/former-both/installer-settings")"
      ;;
    esac
  done
}
row field-former field_former_row

# Moved by 4a0c0228's build, and the same with a tool's file of the former name written after the
# move: this build by unattended-upgrade leaves the company's file in place, two later builds change
# nothing; the client answers the company's code and trusts its CA, and the tool's
# code too.
field_moved_row() {
  local tool days version tool_file=$work/moved-tool-file
  for tool in no yes; do
    start_moved
    if [ "$tool" = yes ]; then write_tool_file "$tool_file"; fi
    unattended_upgrade "$package_version" "$work/moved-$tool.log"
    company_in_place "$package_version" "$work/moved-$tool.log" "$work/former-file" "$([ "$tool" = no ] || echo "$tool_file")"
    for days in 1 2; do
      version=$(publish_later "$days")
      unattended_upgrade "$version" "$work/moved-$tool-$days.log"
      if grep -E 'are now|carried|Saving|Removing|Putting' "$work/moved-$tool-$days.log"; then fail "the upgrade to $version moved or put away a file (above)"; fi
      cmp -s "$conffile" "$work/former-file" || fail "the upgrade to $version changed $conffile"
      [ "$tool" = no ] || cmp -s "$former_store" "$tool_file" || fail "the upgrade to $version changed the tool's $former_store"
    done
    echo "   moved by $join_version$([ "$tool" = no ] || echo ", a tool's file since") -> $package_version left the company's file in place; two later builds changed nothing"
    client_reads "moved-$tool" "$version"
    [ "$tool" = no ] || client_reads "moved-tool-code" "$version" "$tool_code" answers
  done
}
row field-moved field_moved_row

# 4a0c0228's rollback to ca151fa4 beside a tool's file, then its forward (which put both files back),
# then this build by unattended-upgrade.
field_joined_forward_row() {
  local tool_file=$work/forward-tool-file
  start_rolled_back "$tool_file"
  install_version "$join_version" "$work/forward-join.log"
  cmp -s "$conffile" "$work/former-file" && cmp -s "$former_store" "$tool_file" ||
    fail "$join_version's forward did not put the company's file and the tool's back"
  unattended_upgrade "$package_version" "$work/forward.log"
  company_in_place "$package_version" "$work/forward.log" "$work/former-file" "$tool_file"
  echo "   rolled back beside a tool's file and forward by $join_version, then $package_version: the company's file in place, the tool's as it was"
  client_reads forward "$package_version"
  client_reads forward-tool-code "$package_version" "$tool_code" answers
}
row field-joined-forward field_joined_forward_row

# Rolled back to ca151fa4 beside a tool's file, then this build by unattended-upgrade: the joined
# file as it was (the tool's file and the company's back as they were before the rollback, from what
# it kept); the administrator's rotated REST code in the company's part (the joined file stays as it
# is, said, nothing older above it); the tool's whole file written anew with a salt and a DEFAULT_UI
# of its own and a new code (the company's file the rollback kept back at its name, none of the
# tool's values in it): the company's code and the tool's answer.
field_rolled_back_row() {
  local how code new_code new_line tool_file=$work/rolled-tool-file
  for how in joined rotated rewritten; do
    start_rolled_back "$tool_file"
    cp -p "$former_store" "$work/rolled-tool-now"
    cp -p "$work/former-file" "$work/rolled-company-now"
    code=$tool_code
    case $how in
    rotated)
      new_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
      new_line="RestAccessCode1=$(sha3 "$new_code")$(sha3 "$salt")"
      sed -i "s/^RestAccessCode1=.*/$new_line/" "$former_store"
      cp -p "$former_store" "$work/rolled-tool-now"
      sed "s/^RestAccessCode1=.*/$new_line/" "$work/former-file" >"$work/rolled-company-now"
      ;;
    rewritten)
      code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
      write_tool_file "$work/rolled-tool-now" "$code" "$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')" LARGE
      ;;
    esac
    unattended_upgrade "$package_version" "$work/rolled-$how.log"
    case $how in
    joined)
      # As it was joined: the tool's file and the company's back as they were before the rollback.
      in_place_check "$package_version" "$work/rolled-$how.log" "$former_store" "$tool_file" "$conffile" "$work/former-file"
      ;;
    rotated)
      # The company's part changed there: the joined file stays as it is, said; no older copy above it.
      in_place_check "$package_version" "$work/rolled-$how.log" "$former_store" "$work/rolled-tool-now"
      [ ! -e "$conffile" ] || fail "the company's file from before the rollback stands above the rotated code as $conffile"
      grep -q "were changed during the rollback" "$work/rolled-$how.log" || fail "the upgrade did not say that the joined file's company part stays"
      ;;
    rewritten)
      in_place_check "$package_version" "$work/rolled-$how.log" "$former_store" "$work/rolled-tool-now" "$conffile" "$work/former-file"
      ;;
    esac
    echo "   rolled back beside a tool's file ($how) -> $package_version: nothing copied, the tool's file as it was"
    client_reads "rolled-$how" "$package_version" "$([ "$how" = rotated ] && echo "$new_code" || echo "$access_code")"
    client_reads "rolled-$how-tool-code" "$package_version" "$code" answers
  done
}
row field-rolled-back field_rolled_back_row

# 4a0c0228's rollback to ca151fa4 that did not end. Without a tool's file, killed after its postrm
# moved the company's file back to the former name (a mv first on dpkg's PATH that kills the dpkg
# it runs under once the file is moved), then dpkg --configure -a, and that and the reinstall of
# 4a0c0228's build; beside a tool's file, killed at its unpack (a dpkg-deb first on dpkg's PATH
# that streams the files and then kills the dpkg it streams to), then the tool's whole file written
# anew with a salt and a code of its own. Then this build by unattended-upgrade: the company's file
# in place, the tool's as it was; the client answers the company's code, and the tool's.
field_killed_row() {
  local how status code kill_dir=$work/kill tool_file=$work/killed-tool-file tool=""
  mkdir -p "$kill_dir"
  cat >"$kill_dir/mv" <<SCRIPT
#!/bin/sh
# While $kill_dir/armed is there: the move onto the former name done, then the dpkg above killed.
for last; do :; done
/bin/mv "\$@" || exit
if [ "\$last" = "$former_store" ] && rm "$kill_dir/armed" 2>/dev/null; then
  echo "mv: killing the dpkg that runs the postrm (pid \$(ps -o ppid= -p \$PPID))" >&2
  kill -KILL \$(ps -o ppid= -p \$PPID)
fi
SCRIPT
  cat >"$kill_dir/dpkg-deb" <<SCRIPT
#!/bin/sh
# While $kill_dir/armed-unpack is there: the files of the build of Version $former_version streamed
# to the dpkg that unpacks them, then, once its conffile is unpacked, that dpkg killed.
for last; do :; done
case " \$* " in *" --fsys-tarfile "*) ;; *) exec /usr/bin/dpkg-deb "\$@" ;; esac
if [ -e "$kill_dir/armed-unpack" ] && [ "\$(/usr/bin/dpkg-deb --field "\$last" Version)" = "$former_version" ]; then
  rm -f "$kill_dir/armed-unpack"
  /usr/bin/dpkg-deb "\$@"
  for _ in \$(seq 300); do [ -e "$former_store.dpkg-new" ] && break; sleep 0.2; done
  echo "dpkg-deb: killing the dpkg that unpacks $former_version (pid \$PPID)" >&2
  kill -KILL "\$PPID"
  exit 0
fi
exec /usr/bin/dpkg-deb "\$@"
SCRIPT
  chmod 755 "$kill_dir/mv" "$kill_dir/dpkg-deb"
  for how in postrm-configure postrm-reinstall unpack; do
    start_moved
    tool=""
    if [ "$how" = unpack ]; then
      write_tool_file "$tool_file"
      tool=$tool_file
      : >"$kill_dir/armed-unpack"
    else
      : >"$kill_dir/armed"
    fi
    status=0
    apt_get -o DPkg::Path="$kill_dir:/usr/sbin:/usr/bin:/sbin:/bin" install -y --allow-downgrades --no-install-recommends \
      "lumaportal=$former_version" >"$work/killed-$how.log" 2>&1 </dev/null || status=$?
    grep -q 'killing the dpkg' "$work/killed-$how.log" && [ "$status" != 0 ] ||
      { tail -n 12 "$work/killed-$how.log"; fail "the rollback's dpkg was not killed (apt-get exit $status)"; }
    rm -f "$kill_dir/armed" "$kill_dir/armed-unpack"
    echo "   the rollback to $former_version killed ($how): lumaportal $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal); in /etc/xdg/Velto: $(ls -A /etc/xdg/Velto | paste -sd'|')"
    dpkg --configure -a >"$work/killed-$how-repair.log" 2>&1 </dev/null || true
    if [ "$how" = postrm-reinstall ]; then install_version "$join_version" "$work/killed-$how-reinstall.log" --reinstall; fi
    echo "   then dpkg --configure -a$([ "$how" = postrm-reinstall ] && echo " and the reinstall of $join_version"): lumaportal $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal); dpkg --verify: $(dpkg --verify lumaportal 2>&1 | grep ' c ' | sed 's/  */ /g' | paste -sd';')"
    # Beside the tool's file, the tool then writes its whole file anew: a salt and a code of its own.
    code=$tool_code
    if [ "$how" = unpack ]; then
      code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
      write_tool_file "$tool_file" "$code" "$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
    fi
    unattended_upgrade "$package_version" "$work/killed-$how-forward.log"
    company_in_place "$package_version" "$work/killed-$how-forward.log" "$work/former-file" "$tool"
    client_reads "killed-$how" "$package_version"
    [ -z "$tool" ] || client_reads "killed-$how-tool-code" "$package_version" "$code" answers
  done
}
row field-killed field_killed_row

# Two builds that moved the former name with dpkg-maintscript-helper mv_conffile (main's ca09a6dd
# and a later one of the same day), the first from ca151fa4's build, the second with a tool's file
# of the former name there: the second moved the tool's file over the company's and left the
# company's values in lumaportal-installer.conf.dpkg-new alone, and its client reads the tool's.
# This build by unattended-upgrade carries the file that client read (its values stay those, as
# they were), leaves the .dpkg-new byte for byte through two later builds, and purge removes it.
field_dpkg_new_row() {
  local script=$work/mv-conffile-script x1 x2 version days tool_file=$work/dpkg-new-tool-file
  git -C "$here" show ca09a6dd:packaging/move-conffile.sh.in >"$work/mv-conffile.in" 2>/dev/null ||
    fail "no ca09a6dd:packaging/move-conffile.sh.in in $here (a clone with its history)"
  grep -q 'dpkg-maintscript-helper mv_conffile' "$work/mv-conffile.in" || fail "ca09a6dd's maintainer script is no mv_conffile"
  x1=$(later_version -2)
  x2=$(later_version -1)
  for version in "$x1" "$x2"; do
    sed -e "s|@LUMA_FORMER_CONFFILE@|$former_store|g; s|@LUMA_CONFFILE@|$conffile|g; s|@LUMA_PACKAGE_VERSION@|$version|g" \
      "$work/mv-conffile.in" >"$script-$version"
  done
  start_from_former
  apt_get install -y --no-install-recommends "$(rebuilt_as "$join_deb" "$x1" "$script-$x1")" >"$work/dpkg-new-x1.log" 2>&1 </dev/null ||
    { tail -n 8 "$work/dpkg-new-x1.log"; fail "installing $x1 (ca09a6dd's maintainer script)"; }
  cmp -s "$conffile" "$work/former-file" || fail "$x1 did not move the company's file of the former name"
  write_tool_file "$tool_file"
  apt_get install -y --no-install-recommends "$(rebuilt_as "$join_deb" "$x2" "$script-$x2")" >"$work/dpkg-new-x2.log" 2>&1 </dev/null ||
    { tail -n 8 "$work/dpkg-new-x2.log"; fail "installing $x2 (ca09a6dd's maintainer script)"; }
  cmp -s "$conffile.dpkg-new" "$work/former-file" && cmp -s "$conffile" "$tool_file" ||
    fail "$x2 did not leave the machine as ca09a6dd's builds did (the company's values in $conffile.dpkg-new alone): $(ls -A /etc/xdg/Velto | paste -sd'|')"
  echo "   $former_version, $x1 (moved the company's file), then $x2 with a tool's $former_store: $conffile the tool's, the company's values in $conffile.dpkg-new alone"
  unattended_upgrade "$package_version" "$work/dpkg-new-0.log"
  in_place_check "$package_version" "$work/dpkg-new-0.log" "$conffile" "$tool_file" "$conffile.dpkg-new" "$work/former-file"
  for days in 1 2; do
    version=$(publish_later "$days")
    unattended_upgrade "$version" "$work/dpkg-new-$days.log"
    cmp -s "$conffile.dpkg-new" "$work/former-file" || fail "after the upgrade to $version $conffile.dpkg-new is not as it was"
    cmp -s "$conffile" "$tool_file" || fail "the upgrade to $version changed $conffile"
  done
  apt_get purge -y lumaportal >"$work/dpkg-new-purge.log" 2>&1 </dev/null || { tail "$work/dpkg-new-purge.log"; fail "purge"; }
  [ ! -e "$conffile.dpkg-new" ] || fail "purge left $conffile.dpkg-new"
  echo "   $package_version left in place what $x2's client read; $conffile.dpkg-new as it was through two later builds; purge removed it"
}
row field-dpkg-new field_dpkg_new_row

# The package README's rollback, one command each (rollback-settings, then the downgrade): to ca151fa4's
# build and to 4a0c0228's, then forward again by unattended-upgrade. From a machine upgraded from
# ca151fa4's edited file (read in place) with an administrator's drop-in beside it, from a fresh
# install with only the company's drop-in, and from one with no drop-in at all. The build rolled
# back to answers the company's code and trusts its CA; forward, nothing prompted, /etc/xdg/Velto
# as it was before the rollback (no copy left, no template beside it); a code the company then
# revokes in its drop-in is no longer answered.
readme_command() { # name version: packaging/README.md's command
  local name="\"Lumaportal Installer.conf\""
  [ "$1" = former ] || name=lumaportal-installer.conf
  echo "sh /usr/lib/lumaportal/rollback-settings $name && apt-get install --allow-downgrades -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold lumaportal=$2"
}
readme_rollback_row() {
  local start target name version command n=0 site_line new_code documented
  site_line="ProductUsageAnalyticsDisable=1"
  documented=$(cat "$here/packaging/README.md")
  for start in former fresh none; do
    for name in former join; do
      [ "$start" != fresh ] || [ "$name" = join ] || continue
      n=$((n + 1))
      target=$former_version
      [ "$name" = former ] || target=$join_version
      case $start in
      former)
        start_from_former
        unattended_upgrade "$package_version" "$work/readme-move-$n.log"
        printf '[General]\n%s\n' "$site_line" >"$dropins/50-site.conf"
        ;;
      fresh)
        start_clean
        mkdir -p "$dropins"
        { echo "; the company's settings"; echo "[General]"; cat "$work/company-lines"; } >"$store"
        install_version "$package_version" "$work/readme-install-$n.log"
        ;;
      none) start_clean && install_version "$package_version" "$work/readme-install-$n.log" ;;
      esac
      rm -rf "$work/velto-before"
      cp -a /etc/xdg/Velto "$work/velto-before"
      command=$(readme_command "$name" "$([ "$name" = former ] && echo 04.32.00.0013 || echo '<Version>')")
      grep -qF -- "$command" <<<"$documented" || fail "packaging/README.md does not give the rollback as: $command"
      command=$(readme_command "$name" "$target")
      command=${command//apt-get install/apt-get -o DPkg::Lock::Timeout=300 -o APT::Sandbox::User=root install -y}
      sh -c "$command" >"$work/readme-rollback-$n.log" 2>&1 </dev/null || { tail -n 12 "$work/readme-rollback-$n.log"; fail "the package README's rollback to $target ($start) failed"; }
      [ "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)" = "ii  $target" ] ||
        fail "after the package README's rollback: $(dpkg-query -W -f='${db:Status-Abbrev} ${Version}' lumaportal)"
      if grep -q "What would you like to do about it" "$work/readme-rollback-$n.log"; then fail "the rollback to $target asked about a configuration file"; fi
      # The empty folder is the package's: the downgrade removes it, the forward makes it again.
      if [ -d "$dropins" ] || [ -n "$(ls -A "$work/velto-before/lumaportal-installer.conf.d")" ]; then
        diff -r "$work/velto-before/lumaportal-installer.conf.d" "$dropins" >/dev/null || fail "the rollback to $target changed $dropins"
      fi
      echo "   the package README's rollback to $target (from $start): no question, $dropins as it was; $(grep -m1 '^rollback-settings:' "$work/readme-rollback-$n.log")"
      [ "$start" = none ] || client_reads "readme-$n-back" "$target"
      version=$(publish_later "$n")
      unattended_upgrade "$version" "$work/readme-forward-$n.log"
      diff -r "$work/velto-before" /etc/xdg/Velto >"$work/readme-diff-$n" 2>&1 ||
        fail "forward to $version left /etc/xdg/Velto otherwise than before the rollback: $(paste -sd'|' "$work/readme-diff-$n")"
      [ -z "$(dpkg-query -W -f='${Conffiles}\n' lumaportal | awk 'NF && $NF != "obsolete"')" ] || fail "after forward dpkg records conffiles"
      echo "   forward to $version by unattended-upgrade: nothing prompted, /etc/xdg/Velto as before the rollback, no copy left"
      [ "$start" = none ] || client_reads "readme-$n-forward" "$version"
      if [ "$start" = fresh ]; then
        # The company revokes its code in its drop-in and gives a new one.
        new_code=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
        sed -i "s/^RestAccessCode1=.*/RestAccessCode1=$(sha3 "$new_code")$(sha3 "$salt")/" "$store"
        client_reads "readme-$n-new-code" "$version" "$new_code" answers
        client_refuses "readme-$n-revoked" "$version" "$access_code"
      fi
    done
  done
}
row readme-rollback readme_rollback_row

# Purge after the transition: the copies kept as .dpkg-bak and what earlier builds kept go; an
# administrator's drop-in stays, and so does a file of either name that dpkg does not record, each
# named in purge's one line. From a machine rolled back beside a tool's file (dpkg still records the
# tool's file as an obsolete conffile and removes it; the company's file came back at its name), and
# from one moved, then this build, then a tool's file (which dpkg never recorded; the company's moved
# file is an obsolete conffile, which dpkg removes).
purge_row() {
  local how said expected expected_said tool_file=$work/purge-tool-file
  for how in rolled-back moved; do
    if [ "$how" = rolled-back ]; then
      start_rolled_back "$tool_file"
      unattended_upgrade "$package_version" "$work/purge-$how.log"
    else
      start_moved
      unattended_upgrade "$package_version" "$work/purge-$how.log"
      write_tool_file "$tool_file"
    fi
    printf '[General]\nDEFAULT_UI=MINI\n' >"$dropins/50-company.conf"
    apt_get purge -y lumaportal >"$work/purge-$how-purge.log" 2>&1 </dev/null || { tail "$work/purge-$how-purge.log"; fail "purge"; }
    [ ! -e /var/lib/lumaportal ] || fail "purge left /var/lib/lumaportal"
    # Rolled back: the company's file came back at its name, which dpkg no longer records.
    expected="$conffile|$dropins/50-company.conf"
    [ "$how" = rolled-back ] || expected="$former_store|$dropins/50-company.conf"
    [ "$(find /etc/xdg/Velto -mindepth 1 ! -type d | sort | paste -sd'|')" = "$expected" ] ||
      fail "purge left $(find /etc/xdg/Velto -mindepth 1 ! -type d | sort | paste -sd'|'), not $expected"
    # apt's progress lines end in carriage returns, not line ends.
    said=$(tr '\r' '\n' <"$work/purge-$how-purge.log" | grep -F "purge leaves in /etc/xdg/Velto" || true)
    expected_said="lumaportal: purge leaves in /etc/xdg/Velto what is not the package's (an administrator's or a tool's files): \"${expected//|/\" \"}\""
    [ "$said" = "$expected_said" ] || fail "purge said '$said', not '$expected_said'"
    [ "$how" = rolled-back ] || cmp -s "$former_store" "$tool_file" || fail "purge changed the tool's file"
    echo "   $how, $package_version, purge: left ${expected//|/ and }, said so: ${said#*: }"
  done
}
row purge purge_row
