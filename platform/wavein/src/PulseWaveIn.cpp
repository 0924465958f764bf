// Wave-in over the PulseAudio sound server: every source is a device (a sink's monitor is listed
// under the sink's description with " (playback)", so a loopback search finds it), recorded with a
// simple stream on a thread of the device. The device's identity is the source's name.
#include "wavein/wavein.h"

#include "PulseContext.h"
#include "PulseIntrospection.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace wavein {

namespace {

struct PulseSource {
    DeviceCaps caps;
    QString source;
};

std::vector<PulseSource> listSources()
{
    audio::PulseContext context("lumaportal wave-in");
    audio::PulseContext::Locker lock(context);
    std::vector<PulseSource> out;
    if (!context.ensureConnected())
        return out;
    const std::vector<audio::PulseDevice> all = audio::pulseDevices(context);
    for (const audio::PulseDevice& d : all) {
        if (d.flow != audio::Capture)
            continue;
        PulseSource s;
        s.source = d.name;
        s.caps.identity = d.name;
        s.caps.formats = kAllFormats;
        s.caps.name = d.description;
        if (d.monitor)
            for (const audio::PulseDevice& sink : all)
                if (sink.flow == audio::Render && sink.monitorSource == d.name)
                    s.caps.name = sink.description + QStringLiteral(" (playback)");
        out.push_back(s);
    }
    return out;
}

class PulseDevice : public Device {
public:
    PulseDevice(PulseSource source, const Format& format, DoneCallback done)
        : m_source(std::move(source)), m_format(format), m_done(std::move(done))
    {
    }
    ~PulseDevice() override { stopThread(); }

    int prepare(Header* h) override
    {
        h->prepared = true;
        return kNoError;
    }
    int add(Header* h) override
    {
        if (!h->prepared)
            return kInvalidParameter;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_vanished)
            return kNoDriver;
        h->done = false;
        h->queued = true;
        m_queue.push_back(h);
        m_wake.notify_all();
        return kNoError;
    }
    int unprepare(Header* h) override
    {
        if (h->queued)
            return kStillPlaying;
        h->prepared = false;
        return kNoError;
    }
    int start() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_vanished)
            return kNoDriver;
        if (!m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this] { run(); });
        }
        return kNoError;
    }
    int reset() override
    {
        stopThread();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Header* h : m_queue) {
            h->bytesRecorded = 0;
            h->queued = false;
            h->done = true;
        }
        m_queue.clear();
        return kNoError;
    }
    int close() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queue.empty() ? kNoError : kStillPlaying;
    }
    int caps(DeviceCaps& caps) const override
    {
        caps = m_source.caps;
        return kNoError;
    }
    bool sourceLines(std::vector<SourceLine>& lines) const override
    {
        lines = {SourceLine{m_source.caps.name, true, 2}};
        return true;
    }
    bool setSourceLines(const std::vector<SourceLine>&) override { return true; }

private:
    void stopThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_wake.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
    }
    void run()
    {
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_S16LE;
        spec.rate = uint32_t(m_format.sampleRate);
        spec.channels = uint8_t(m_format.channels);
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.fragsize = uint32_t(m_format.averageBytesPerSecond() / 30);
        int error = 0;
        const QByteArray source = m_source.source.toUtf8();
        pa_simple* stream = pa_simple_new(nullptr, "lumaportal", PA_STREAM_RECORD, source.constData(), "screen audio",
                                          &spec, nullptr, &attr, &error);
        if (!stream) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_vanished = true;
            return;
        }
        for (;;) {
            Header* h = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                if (m_stop)
                    break;
                h = m_queue.front();
                m_queue.pop_front();
            }
            if (pa_simple_read(stream, h->data.data(), size_t(h->data.size()), &error) < 0) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_vanished = true;
                h->bytesRecorded = 0;
            } else {
                h->bytesRecorded = uint32_t(h->data.size());
            }
            h->queued = false;
            h->done = true;
            m_done(h);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_vanished)
                break;
        }
        pa_simple_free(stream);
    }

    PulseSource m_source;
    Format m_format;
    DoneCallback m_done;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Header*> m_queue;
    std::thread m_thread;
    bool m_stop = false;
    bool m_vanished = false;
};

class PulseWaveIn : public WaveIn {
public:
    std::vector<DeviceCaps> devices() override
    {
        std::vector<DeviceCaps> out;
        for (const PulseSource& s : listSources())
            out.push_back(s.caps);
        return out;
    }
    int open(int index, const Format& format, DoneCallback done, std::unique_ptr<Device>& device) override
    {
        const std::vector<PulseSource> sources = listSources();
        if (index < 0 || index >= int(sources.size()))
            return kBadDeviceId;
        if (format.bitsPerSample != 16 || format.channels < 1 || format.channels > 2)
            return kBadFormat;
        device = std::make_unique<PulseDevice>(sources[size_t(index)], format, std::move(done));
        return kNoError;
    }
};

} // namespace

std::shared_ptr<WaveIn> makePulseWaveIn() { return std::make_shared<PulseWaveIn>(); }

} // namespace wavein
