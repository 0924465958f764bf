/*
 * Stands in for the neighbours of a layer under test and writes down what the layer does to them.
 * The stack takes ownership of the child and the listener and decides when they die, so both keep
 * their results in a separate record that the test owns and that must outlive them. Data goes up
 * when a test calls the listener kept in the child's record, and it goes down into a count of
 * sends. Blocks and log lines are added under a mutex because stacks deliver and log from several
 * threads; the counters are atomic.
 */
#pragma once

// Scripted pieces for stack tests: a child layer, a pass-through ConnectionBase, a listener and a
// logger that keeps its lines.
#include "buttongen4stack/Connection.h"
#include "buttongen4stack/Logger.h"
#include "buttongen4stack/connections/ConnectionBase.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace stacktest {

struct RecordingLogger : buttongen4stack::Logger {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> lines; // level, text
    void add(const char* level, const std::string& m)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.emplace_back(level, m);
    }
    void debug(const std::string& m) override { add("debug", m); }
    void trace(const char*, int, const char*, const std::string& m) override { add("trace", m); }
    void info(const std::string& m) override { add("info", m); }
    void warning(const std::string& m) override { add("warning", m); }
    void alert(const std::string& m) override { add("alert", m); }
    void error(const std::string& m) override { add("error", m); }
    void critical(const std::string& m) override { add("critical", m); }
    void test(const std::string& m) override { add("test", m); }
    // Matches text anywhere in a line of exactly this level, so a short text can count more lines
    // than intended. It takes the mutex itself and must not be called with it held.
    int count(const std::string& level, const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (auto& l : lines)
            n += l.first == level && l.second.find(text) != std::string::npos;
        return n;
    }
    // Ignores the level, which suits checks that something was never logged at all.
    int countAny(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (auto& l : lines)
            n += l.second.find(text) != std::string::npos;
        return n;
    }
};

struct ListenerRecord {
    std::mutex mutex;
    std::vector<std::string> blocks;
    std::atomic<int> stops{0};
    // Tells whether the stack has let go of its listener, for example that a refused second start
    // left the first one alive.
    std::atomic<int> destroyed{0};
    // Optional; runs on the delivering thread.
    std::function<void(const std::string&)> onBlock;
};

class RecordingListener : public buttongen4stack::ConnectionListener {
public:
    explicit RecordingListener(ListenerRecord& record) : m_record(record) {}
    ~RecordingListener() override { ++m_record.destroyed; }
    void bufferReceived(const uint8_t* data, int64_t size) override
    {
        std::string block(reinterpret_cast<const char*>(data), size_t(size));
        if (m_record.onBlock)
            m_record.onBlock(block);
        // Taken only after onBlock has run, so the hook may lock the mutex itself. During the hook
        // the current block is not yet in blocks.
        std::lock_guard<std::mutex> lock(m_record.mutex);
        m_record.blocks.push_back(block);
    }
    void receiveStopped() override { ++m_record.stops; }

private:
    ListenerRecord& m_record;
};

// The bottom of a scripted stack.
struct ChildRecord {
    std::atomic<int> starts{0}, sends{0}, disconnects{0}, destroyed{0};
    // When false, start fails although the listener has already been stored and onStart has run.
    bool startResult = true;
    std::function<void(buttongen4stack::ConnectionListener*)> onStart; // may deliver
    // Null until start. The child owns the listener, so this pointer is good only while the child
    // lives.
    buttongen4stack::ConnectionListener* listener = nullptr;
};

class ScriptedChild : public buttongen4stack::Connection {
public:
    explicit ScriptedChild(ChildRecord& record) : m_record(record) {}
    ~ScriptedChild() override { ++m_record.destroyed; }
    bool start(std::unique_ptr<buttongen4stack::ConnectionListener> listener) override
    {
        ++m_record.starts;
        // The listener is stored and published before onStart runs, so the hook can already
        // deliver into it while start has not yet returned.
        m_listener = std::move(listener);
        m_record.listener = m_listener.get();
        if (m_record.onStart)
            m_record.onStart(m_listener.get());
        return m_record.startResult;
    }
    bool sendBuffer(const uint8_t*, int64_t) override
    {
        ++m_record.sends;
        return true;
    }
    void disconnect() override
    {
        // Only the first call gets through; a second call, or one after lose(), neither counts nor
        // stops the listener again. The listener is told on the caller's thread, before disconnect
        // returns.
        if (m_open.exchange(false)) {
            ++m_record.disconnects;
            if (m_listener)
                m_listener->receiveStopped();
        }
    }
    int64_t getMaxBufferSize() override { return 64; }
    bool isConnected() override { return m_open; }
    // The device went away.
    void lose() { disconnect(); }

private:
    ChildRecord& m_record;
    std::unique_ptr<buttongen4stack::ConnectionListener> m_listener;
    // Open from construction, so a disconnect before start is still counted but has no listener to
    // tell.
    std::atomic<bool> m_open{true};
};

// Passes blocks through both ways.
class PassLayer : public buttongen4stack::connections::ConnectionBase {
public:
    PassLayer(std::unique_ptr<buttongen4stack::Connection> child, std::shared_ptr<buttongen4stack::Logger> logger,
              bool waitInDestructor = true)
        : ConnectionBase(std::move(child), std::move(logger))
        , m_wait(waitInDestructor)
    {
    }
    // The waiting is done here, while the hooks and the overrides of this class still exist. Left
    // to the base destructor, a late callback could arrive after they are gone.
    ~PassLayer() override
    {
        if (m_wait) {
            disconnect();
            waitForDisconnection();
        } else if (disconnectOnly) {
            disconnect();
        }
    }
    int64_t getMaxBufferSize() override { return 64; }
    std::function<bool()> startHook;
    std::function<void(const std::string&)> receiveHook;
    std::atomic<int> onDisconnects{0};
    // Has an effect only if waitInDestructor was false: the destructor then disconnects without
    // waiting.
    bool disconnectOnly = false;

protected:
    bool onStart() override { return startHook ? startHook() : true; }
    void onDisconnect(bool) override { ++onDisconnects; }
    bool onSendBuffer(const uint8_t* data, int64_t size) override { return sendToChild(data, size); }
    void onChildBufferReceived(const uint8_t* data, int64_t size) override
    {
        // The hook sees the block before the parent does, and cannot hold it back.
        if (receiveHook)
            receiveHook(std::string(reinterpret_cast<const char*>(data), size_t(size)));
        deliverToParent(data, size);
    }

private:
    bool m_wait;
};

} // namespace stacktest
