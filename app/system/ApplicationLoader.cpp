#include "system/ApplicationLoader.h"

#include <lol/lol.h>

#include <QElapsedTimer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

void ApplicationLoader::loadCurrentApplication()
{
    (void)QtConcurrent::run([] { blockingLoad(); });
}

int ApplicationLoader::blockingLoad(const char* path, int limitMs, int pauseMs)
{
    char buffer[PATH_MAX];
    if (!path) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer));
        if (length <= 0 || length >= ssize_t(sizeof(buffer))) {
            LOL_WARNING << "[ApplicationLoader::blockingLoad] Can't get module name, ret value " << length;
            return 0;
        }
        buffer[length] = '\0';
        path = buffer;
    }
    QElapsedTimer clock;
    clock.start();
    LOL_DEBUG << "[ApplicationLoader::blockingLoad] loop CreateFile() started";
    int attempts = 0;
    bool success = false;
    for (;;) {
        ++attempts;
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            success = true;
            break;
        }
        QThread::msleep(ulong(pauseMs));
        if (clock.elapsed() >= limitMs)
            break;
    }
    LOL_DEBUG << "[ApplicationLoader::blockingLoad] loop finished " << (success ? "succesfully" : "unsuccesfully")
              << " after " << attempts << " tries";
    return attempts;
}
