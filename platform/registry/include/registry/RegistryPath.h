#pragma once

#include <string>

#include <QString>

// Where a registry key lives on this system. Keys are INI files handled by QSettings:
//   HKEY_CURRENT_USER\Software\<Org>\<App>[\sub...]  -> $XDG_CONFIG_HOME/<Org>/<App>.conf, group "sub/..."
//   HKEY_LOCAL_MACHINE\Software\<Org>\<App>[\sub...] -> first $XDG_CONFIG_DIRS entry holding <Org>/<App>.conf
//   the package's part of a machine key (Hive::Package)  -> first $XDG_DATA_DIRS entry holding <Org>/<App>.conf
// A machine key holds what an administrator sets (/etc/xdg, kept across upgrades); the values an
// installed package sets itself live in its package part (/usr/share), which every version replaces.
// The installer key's machine file has a name without white space, "Velto/lumaportal-installer.conf":
// the Debian package ships it as a conffile, and dpkg's tools (unattended-upgrades, debsums) split
// the list of conffiles at white space. Its former name "<App>.conf" is still read: the first
// machine folder that holds either name is the key's folder; there the file of the new name is read
// first, and the former one for the values it does not set.
// The 32-bit and 64-bit views are the same file. "HKEY_..." texts never reach QSettings:
// Qt would read them as relative file names.
namespace registry {

enum class Hive { CurrentUser, LocalMachine, Package };
enum class View { Default, Wow64_32, Wow64_64 };

struct KeyLocation {
    bool valid = false;    // the path names at least Software\<Org>\<App>
    bool readOnly = false; // machine scope and package part
    Hive hive = Hive::CurrentUser;
    QString filePath;      // the .conf file (may not exist)
    QString formerFilePath; // the installer key's file of the former name beside filePath, read for
                            // the values filePath does not set; empty when there is none
    QString group;         // "/"-separated sub-key inside the file, empty for the root
    QString folder;        // <root>/<Org>: the folder of the organisation's keys
};

// Per-user root: $XDG_CONFIG_HOME, else $HOME/.config. Read from the environment on every call.
QString userConfigRoot();
// Machine roots: $XDG_CONFIG_DIRS (":"-separated), else /etc/xdg.
QStringList machineConfigRoots();
// Package roots: $XDG_DATA_DIRS (":"-separated), else /usr/share.
QStringList packageDataRoots();

// keyPath below the hive, "\" or "/" separated, "Software" matched in any case.
KeyLocation locate(Hive hive, const QString& keyPath);
// A full path starting with "HKEY_CURRENT_USER\" / "HKCU\" or "HKEY_LOCAL_MACHINE\" / "HKLM\".
KeyLocation locate(const QString& fullPath);

// The same mapping for the user hive without Qt and without allocation beyond the result, for
// code that runs where Qt must not be touched (the crash path). Empty when the path is not valid.
std::string userScopeFile(const std::string& keyPath);

} // namespace registry
