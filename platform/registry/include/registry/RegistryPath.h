#pragma once

#include "registry/FileTrust.h"

#include <string>

#include <QString>
#include <QStringList>

// Where a registry key lives on this system. Keys are INI files handled by QSettings:
//   HKEY_CURRENT_USER\Software\<Org>\<App>[\sub...]  -> $XDG_CONFIG_HOME/<Org>/<App>.conf, group "sub/..."
//   HKEY_LOCAL_MACHINE\Software\<Org>\<App>[\sub...] -> first $XDG_CONFIG_DIRS entry holding <Org>/<App>.conf
//   the package's part of a machine key (Hive::Package)  -> first $XDG_DATA_DIRS entry holding <Org>/<App>.conf
// A machine key holds what an administrator sets (/etc/xdg); the values an installed package sets
// itself live in its package part (/usr/share), which every version replaces.
// The installer key's machine files: what a company sets lives in files of its own that no package
// ships, "Velto/lumaportal-installer.conf.d/*.conf" in each machine folder. They are read in name
// order (byte order, as `LC_ALL=C ls` lists them), a later file's value counting over an earlier
// one's; a file of a name in an earlier folder of $XDG_CONFIG_DIRS hides the file of that name in
// a later folder. A drop-in counts only where the FileTrust given lets it (root's, in a folder of
// root's, writable by no one else, at most 1 MiB): any other is skipped, named with the reason in
// KeyLocation::skipped. Below them, the files earlier packages shipped, still read where a machine has
// them: in the first machine folder that holds either, "Velto/lumaportal-installer.conf" over its
// former name "Velto/Lumaportal Installer.conf" ("<App>.conf").
// The 32-bit and 64-bit views are the same file. "HKEY_..." texts never reach QSettings:
// Qt would read them as relative file names.
namespace registry {

enum class Hive { CurrentUser, LocalMachine, Package };
enum class View { Default, Wow64_32, Wow64_64 };

struct KeyLocation {
    bool valid = false;    // the path names at least Software\<Org>\<App>
    bool readOnly = false; // machine scope and package part
    Hive hive = Hive::CurrentUser;
    QString filePath;      // the key's file (may not exist): the one a user key writes; for the
                           // installer key the earlier packages' file (the new name where both are)
    QStringList files;     // the files a value is read from, in the order read, a later file's value
                           // counting: filePath for a user key, the files there are for the others
    QString dropInFolder;  // the installer key's folder of drop-in files in the first machine folder
    QStringList skipped;   // the drop-ins not read, each "\"<path>\" (<why>)", in name order
    QString group;         // "/"-separated sub-key inside the file, empty for the root
    QString folder;        // <root>/<Org>: the folder of the organisation's keys
};

// Per-user root: $XDG_CONFIG_HOME, else $HOME/.config. Read from the environment on every call.
QString userConfigRoot();
// Machine roots: $XDG_CONFIG_DIRS (":"-separated), else /etc/xdg.
QStringList machineConfigRoots();
// Package roots: $XDG_DATA_DIRS (":"-separated), else /usr/share.
QStringList packageDataRoots();

// keyPath below the hive, "\" or "/" separated, "Software" matched in any case. trust decides which
// machine drop-ins count (the user's own folder is the user's: no file of it is judged).
KeyLocation locate(Hive hive, const QString& keyPath, const FileTrust& trust = FileTrust());
// A full path starting with "HKEY_CURRENT_USER\" / "HKCU\" or "HKEY_LOCAL_MACHINE\" / "HKLM\".
KeyLocation locate(const QString& fullPath, const FileTrust& trust = FileTrust());

// The same mapping for the user hive without Qt and without allocation beyond the result, for
// code that runs where Qt must not be touched (the crash path). Empty when the path is not valid.
std::string userScopeFile(const std::string& keyPath);

} // namespace registry
