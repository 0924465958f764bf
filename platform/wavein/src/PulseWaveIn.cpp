// Wave-in over the PulseAudio sound server: every source is a device (a sink's monitor is listed
// under the sink's description with " (playback)", so a loopback search finds it), recorded with a
// simple stream on a thread of the device. The device's identity is the source's name.
#include "wavein/wavein.h"

#include "PulseContext.h"
#include "QueuedDevice.h"
#include "PulseIntrospection.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>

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

class PulseDevice : public QueuedDevice {
public:
    PulseDevice(PulseSource source, const Format& format, DoneCallback done)
        : QueuedDevice(std::move(done)), m_source(std::move(source)), m_format(format)
    {
    }
    ~PulseDevice() override { stopThread(); }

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

protected:
    // A source that went away fails the next hand-over as a removed device does.
    int check(Step step) override
    {
        return (step == Step::Add || step == Step::Start) && m_vanished ? int(kNoDriver) : int(kNoError);
    }
    void run() override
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
            m_vanished = true;
            return;
        }
        while (Header* h = next()) {
            const bool read = pa_simple_read(stream, h->data.data(), size_t(h->data.size()), &error) >= 0;
            if (!read)
                m_vanished = true;
            finish(h, read ? uint32_t(h->data.size()) : 0u);
            if (!read)
                break;
        }
        pa_simple_free(stream);
    }

private:
    PulseSource m_source;
    Format m_format;
    std::atomic<bool> m_vanished{false};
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
