/*
 * One internal mutex guards the two counts and the writing flag, and is held only while they are
 * read or changed, not for as long as the lock is owned. Readers and writers wait on separate
 * condition variables, so that a release can wake the side that may go on.
 */
#include "discovery/WriterFirstSharedMutex.h"

void WriterFirstSharedMutex::lock()
{
    std::unique_lock<std::mutex> lock(_mutex);
    // Counted before the wait, so that new readers already hold back while this writer waits for
    // the current ones to leave.
    ++_waitingWriters;
    _writerMayEnter.wait(lock, [this] { return !_writing && _readers == 0; });
    --_waitingWriters;
    _writing = true;
}

void WriterFirstSharedMutex::unlock()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _writing = false;
    }
    // A waiting writer goes first; readers wake and wait again while one waits.
    _writerMayEnter.notify_one();
    _readersMayEnter.notify_all();
}

void WriterFirstSharedMutex::lock_shared()
{
    std::unique_lock<std::mutex> lock(_mutex);
    _readersMayEnter.wait(lock, [this] { return !_writing && _waitingWriters == 0; });
    ++_readers;
}

void WriterFirstSharedMutex::unlock_shared()
{
    bool lastReader = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        lastReader = --_readers == 0;
    }
    if (lastReader)
        _writerMayEnter.notify_one();
}
