#pragma once

#include <QThread>

#include <lol/lol.h>

// Ends a connection thread's event loop: asks it to quit for about ten seconds; then, since
// terminating could leave a lock held by the thread for ever, logs "<who> Not able to exit thread.
// Thread will be killed." and keeps asking and waiting until it ends.
inline void edsStopConnectionThread(QThread& thread, const char* who)
{
    if (!thread.isRunning())
        return;
    for (int i = 0; i < 101 && thread.isRunning(); ++i) {
        thread.quit();
        thread.wait(100);
    }
    if (thread.isRunning()) {
        LOL_ERROR << who << " Not able to exit thread. Thread will be killed.";
        while (!thread.wait(1000))
            thread.quit();
    }
}
