#pragma once

#include <QString>

#include <functional>

#include <sys/types.h>

// Whether a machine-wide settings file may count for every user of this computer: the file and the
// folder it lies in are owned by the trusted owner (root) and writable by no one else, as sudoers.d
// and sshd require of theirs. A symbolic link counts only where its target, the folder the target
// lies in and every folder that holds a link on the way (of the file or of a folder) pass the same
// test: no one else may point the name elsewhere between this check and the read. A file above kMaxBytes is refused too, from its size alone:
// nothing of it is read.
namespace registry {

// What a stat of a path tells, following symbolic links.
struct FileFacts {
    bool regular = false;
    bool directory = false;
    uid_t owner = 0;
    mode_t mode = 0; // the permission bits
    qint64 size = 0;
};

class FileTrust {
public:
    // stat: fills the facts of a path, following links; false when there is no such path. Default:
    // ::stat. Tests pass their own owner (they do not run as root) or their own stat.
    using Stat = std::function<bool(const QString& path, FileFacts& facts)>;
    explicit FileTrust(uid_t trustedOwner = 0, Stat stat = Stat());

    // The default stat: ::stat's facts of the path.
    static bool systemStat(const QString& path, FileFacts& facts);

    static constexpr qint64 kMaxBytes = qint64(1) << 20;

    // Why the file at path must not be read, for the log ("writable by others (mode 0666)"); empty
    // when it may.
    QString refusal(const QString& path) const;

private:
    // Why the folder or file the subject names fails the owner and mode test; empty when it passes.
    QString ownerOrModeRefusal(const QString& subject, const FileFacts& facts) const;

    uid_t m_trustedOwner;
    Stat m_stat;
};

} // namespace registry
