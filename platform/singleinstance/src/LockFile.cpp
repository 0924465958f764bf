/*
 * Holds the lock through an open descriptor: m_fd is set only once flock() has succeeded, so it
 * doubles as the locked state. lock() is a polling loop around the non-blocking tryLock().
 */
#include "singleinstance/LockFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace singleinstance {

LockFile::LockFile(QString path) : m_path(std::move(path)) {}

LockFile::~LockFile() { unlock(); }

bool LockFile::tryLock()
{
    if (m_fd >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_error.clear();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool LockFile::lock(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!tryLock()) {
        // A lock held elsewhere leaves m_error empty and is worth another try; a failed open sets
        // it and ends the wait at once. A timeout of 0 still makes one try.
        if (!m_error.isEmpty() || clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

void LockFile::unlock()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace singleinstance
