#pragma once

#include <QString>

// The per-user folder for lock files and local sockets: $XDG_RUNTIME_DIR when it is an absolute
// path to a real folder owned by this user, else a private 0700 folder "lumaportal-runtime-<uid>"
// in the temporary folder, made here and checked (real folder, ours, no access for others).
namespace singleinstance {

// Empty when no safe folder is available; `error` then says why.
QString runtimeFolder(QString* error = nullptr);

// An absolute path in the runtime folder for `name`; a name that already is an absolute path is
// returned unchanged. Empty when there is no runtime folder.
QString runtimePath(const QString& name);

// True when `path` is a real folder (not a link) owned by this user without group/other access
// (strict) or at least without group/other write access (strict = false).
bool isPrivateFolder(const QString& path, bool strict);

} // namespace singleinstance
