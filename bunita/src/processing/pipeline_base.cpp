#include <bunita/src/processing/pipeline_base.h>

#include <zkt/libbase/environment_variable.h>

#include <cstdlib>

namespace bunita::processing {

bool PipelineLock::tryLockShared()
{
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock() || m_writer)
        return false;
    ++m_readers;
    return true;
}

void PipelineLock::lockShared()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_writerGone.wait(lock, [this] { return !m_writer; });
    ++m_readers;
}

void PipelineLock::unlockShared()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_readers == 0 && m_writer)
        m_readersGone.notify_all();
}

void PipelineLock::lock()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_writerGone.wait(lock, [this] { return !m_writer; });
    m_writer = true;
    m_readersGone.wait(lock, [this] { return m_readers == 0; });
}

void PipelineLock::unlock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writer = false;
    m_writerGone.notify_all();
}

bool PipelineLock::writerPending()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writer;
}

PipelineBase::PipelineBase(SampleRate processingSampleRate) : m_processingSampleRate(processingSampleRate) {}

void PipelineBase::process()
{
    if (!m_lock.tryLockShared())
        return;
    struct Release {
        PipelineLock& lock;
        ~Release() { lock.unlockShared(); }
    } release{m_lock};
    m_threadRegistrar->registerCurrentThread();
    processBlock();
}

void PipelineBase::reconfigure(const PipelineConfig& config)
{
    m_lock.lock();
    struct Release {
        PipelineLock& lock;
        ~Release() { lock.unlock(); }
    } release{m_lock};
    // The registration belongs to the thread that made it: a fresh registrar lets the next
    // process register its own thread.
    m_threadRegistrar = std::make_unique<ThreadRegistrar>();
    applyConfig(config);
}

void readMillisecondsSetting(const char* name, uint32_t& value)
{
    zkt::frameworks::base::EnvironmentVariable variable(name);
    std::string text;
    if (!variable.get(text))
        return;
    const double number = std::strtod(text.c_str(), nullptr);
    if (number >= 0.0 && number <= 1000.0) {
        value = uint32_t(number);
        logFormatted("Setting %s to %.0f milliseconds.", name, number);
    } else {
        logFormatted("%s is %.0f, but must be between %.0f and %.0f milliseconds!", name, number, 0.0, 1000.0);
    }
}

} // namespace bunita::processing
