#pragma once

#include <QString>

// The per-user folder for lock files and local sockets: $XDG_RUNTIME_DIR when it is an absolute
// path to a real folder owned by this user, else a private 0700 folder "lumaportal-runtime-<uid>"
// in the temporary folder, made here and checked (real folder, ours, no access for others).
//
// Every start of this user must come to the same folder, or a second start finds no running
// instance and becomes one itself. $XDG_RUNTIME_DIR naming a folder that does not exist yet (the
// first start after su or runuser, a fresh root) is therefore made here, 0700 with the folders
// above it that are missing, as the desktop's libraries (the sound server's, D-Bus) make it the
// moment they first run: left to them, it appeared while the first instance started, in a folder
// other than the one that instance had chosen.
namespace singleinstance {

struct RuntimeFolderChoice {
    QString folder;     // empty when no safe folder is available
    QString xdgMade;    // $XDG_RUNTIME_DIR when this call made it
    QString xdgRefused; // why $XDG_RUNTIME_DIR was not taken ("" when it was taken)
    QString error;      // why there is no folder at all ("" when there is one)
};

RuntimeFolderChoice chooseRuntimeFolder();

// The folder of chooseRuntimeFolder(); empty when there is none, `error` then says why.
QString runtimeFolder(QString* error = nullptr);

// An absolute path in the runtime folder for `name`; a name that already is an absolute path is
// returned unchanged. Empty when there is no runtime folder.
QString runtimePath(const QString& name);

// True when `path` is a real folder (not a link) owned by this user without group/other access
// (strict) or at least without group/other write access (strict = false).
bool isPrivateFolder(const QString& path, bool strict);

} // namespace singleinstance
