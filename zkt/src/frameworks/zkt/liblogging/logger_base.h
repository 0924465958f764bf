#pragma once

#include <zkt/libconcurrency/ringbuffer/wait_free_ring_buffer.h>
#include <zkt/libconcurrency/thread_id_handler_interface.h>
#include <zkt/liblogging/log_message.h>

#include <cstdint>
#include <memory>

namespace zkt::frameworks::logging {

// A logger whose writers never wait: log() copies the 128-byte message into a wait-free ring
// buffer of 1024 messages; one draining thread hands them to writeMessage() in
// processMessages(). Every thread that logs or drains must be registered (at most 32).
class LoggerBase : public concurrency::ThreadIdHandlerInterface {
public:
    static constexpr uint32_t c_capacity = 1024;

    // The constructing thread is registered.
    LoggerBase();
    // Unregisters the destroying thread when it is registered.
    ~LoggerBase() override;

    LoggerBase(const LoggerBase&) = delete;
    LoggerBase& operator=(const LoggerBase&) = delete;

    bool isThreadRegistered(uint32_t threadId) const override;
    void registerThread(uint32_t threadId) override;
    void unregisterThread(uint32_t threadId) override;

    // Stores a copy of all 128 bytes. A full buffer drops the message and writes
    // "Logger: Failed to push log message!" to standard output. RuntimeError
    // "Thread is not registered!" passes through.
    void log(const LogMessage& message);
    // Pops and writes until the buffer reports a size of zero; from a registered thread.
    void processMessages();

    virtual void writeMessage(const char* text) = 0;

private:
    std::unique_ptr<concurrency::ringbuffer::WaitFreeRingBuffer<LogMessage>> m_buffer;
};

} // namespace zkt::frameworks::logging
