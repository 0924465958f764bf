#pragma once

#include <condition_variable>
#include <mutex>

// A reader-writer lock in which a waiting writer blocks new readers, so that a stream of readers
// (the GUI reading rows) cannot starve a writer (discovery results arriving). Not recursive: a
// thread holding it in either mode must not take it again. Meets the Lockable and SharedLockable
// requirements (std::unique_lock, std::shared_lock).
class WriterFirstSharedMutex {
public:
    void lock();
    void unlock();
    void lock_shared();
    void unlock_shared();

private:
    std::mutex _mutex;
    std::condition_variable _readersMayEnter;
    std::condition_variable _writerMayEnter;
    int _readers = 0;
    int _waitingWriters = 0;
    bool _writing = false;
};
