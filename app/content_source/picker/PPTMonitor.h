#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace client {

// Watches, after sharing of a PowerPoint window started, for a PowerPoint slide show in front and
// announces it once per start (pptSlideShowFound, emitted from the watcher thread). The watcher
// tests the foreground window about 30 times a second until a show is seen, then idles until start
// re-arms it or stop ends it. start, stop and isPowerPointWindow run on the GUI thread.
class PPTMonitor : public QObject {
    Q_OBJECT
public:
    explicit PPTMonitor(QObject* parent = nullptr);
    ~PPTMonitor() override;

    void start();
    // Ends the watcher within one round; nothing when none runs.
    void stop();
    bool isRunning() const { return m_watcher.joinable(); }
    // The window belongs to PowerPoint ("powerpnt.exe"); false for a window that is gone.
    static bool isPowerPointWindow(int64_t window);

signals:
    void pptSlideShowFound();

private:
    void watchLoop();

    std::thread m_watcher;
    bool m_stopRequested = false;            // guarded by m_mutex
    std::atomic<bool> m_slideShowFound{false}; // read by the watcher before it takes the lock
    uint64_t m_wakeUps = 0;                  // guarded by m_mutex
    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
};

} // namespace client
