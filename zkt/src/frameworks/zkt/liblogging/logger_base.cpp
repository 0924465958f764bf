#include <zkt/liblogging/logger_base.h>

#include <zkt/libconcurrency/thread_id.h>

#include <iostream>

namespace zkt::frameworks::logging {

LoggerBase::LoggerBase()
    : m_buffer(std::make_unique<concurrency::ringbuffer::WaitFreeRingBuffer<LogMessage>>(c_capacity))
{
    registerThread(concurrency::currentThreadId());
}

LoggerBase::~LoggerBase()
{
    const uint32_t self = concurrency::currentThreadId();
    try {
        if (m_buffer->isThreadRegistered(self))
            m_buffer->unregisterThread(self);
    } catch (const std::exception&) {
        // Another thread holds the entry at this moment; the buffer goes away with it.
    }
}

bool LoggerBase::isThreadRegistered(uint32_t threadId) const
{
    return m_buffer->isThreadRegistered(threadId);
}

void LoggerBase::registerThread(uint32_t threadId)
{
    m_buffer->registerThread(threadId);
}

void LoggerBase::unregisterThread(uint32_t threadId)
{
    m_buffer->unregisterThread(threadId);
}

void LoggerBase::log(const LogMessage& message)
{
    if (!m_buffer->push(message))
        std::cout << "Logger: Failed to push log message!" << std::endl;
}

void LoggerBase::processMessages()
{
    LogMessage message;
    while (m_buffer->size() != 0) {
        if (m_buffer->pop(message))
            writeMessage(message.text);
    }
}

} // namespace zkt::frameworks::logging
