#pragma once

#include <QString>

// An exclusive flock() on a file. The kernel drops the lock when the process ends, also on a
// crash, so a stale lock can never block a later start. The file itself is never removed: removing
// it while another process waits on it would let two processes hold "the" lock.
namespace singleinstance {

class LockFile {
public:
    explicit LockFile(QString path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // One try without waiting.
    bool tryLock();
    // Tries until the lock is taken or timeoutMs have passed (polls every 10 ms).
    bool lock(int timeoutMs);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }
    // errno text of the last failure to open the file ("" when the file opened).
    const QString& lastError() const { return m_error; }

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
};

} // namespace singleinstance
