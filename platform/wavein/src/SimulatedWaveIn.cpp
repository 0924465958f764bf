#include "wavein/wavein.h"

#include "QueuedDevice.h"

#include <cstring>

#include <chrono>
#include <map>
#include <mutex>

namespace wavein {

struct SimulatedWaveIn::State {
    std::mutex mutex;
    double speed = 1.0;
    std::vector<DeviceSpec> devices;
    std::vector<bool> removed;
    std::map<Operation, std::pair<int, int>> failures; // code, times left
    std::map<QString, std::vector<SourceLine>> written;
    int opens = 0;

    // 0 or the code the operation fails with now.
    int failure(Operation op)
    {
        auto it = failures.find(op);
        if (it == failures.end() || it->second.second == 0)
            return 0;
        if (it->second.second > 0)
            --it->second.second;
        return it->second.first;
    }
};

namespace {

class SimulatedDevice : public QueuedDevice {
public:
    SimulatedDevice(std::shared_ptr<SimulatedWaveIn::State> state, int index, const Format& format, DoneCallback done)
        : QueuedDevice(std::move(done)), m_state(std::move(state)), m_index(index), m_format(format)
    {
    }
    ~SimulatedDevice() override { stopThread(); }

    int caps(DeviceCaps& caps) const override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        caps = m_state->devices[m_index].caps;
        return kNoError;
    }
    bool sourceLines(std::vector<SourceLine>& lines) const override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        const auto& spec = m_state->devices[m_index];
        if (!spec.linesReadable)
            return false;
        auto it = m_state->written.find(spec.caps.name);
        lines = it != m_state->written.end() ? it->second : spec.lines;
        return true;
    }
    bool setSourceLines(const std::vector<SourceLine>& lines) override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->written[m_state->devices[m_index].caps.name] = lines;
        return true;
    }

protected:
    int check(Step step) override
    {
        using Op = SimulatedWaveIn::Operation;
        std::lock_guard<std::mutex> lock(m_state->mutex);
        switch (step) {
        case Step::Prepare: return m_state->failure(Op::Prepare);
        case Step::Add: return m_state->removed[m_index] ? int(kNoDriver) : m_state->failure(Op::Add);
        case Step::Unprepare: return m_state->failure(Op::Unprepare);
        case Step::Start: return m_state->failure(Op::Start);
        case Step::Reset: return m_state->failure(Op::Reset);
        case Step::Close: return m_state->failure(Op::Close);
        }
        return kNoError;
    }
    void run() override
    {
        QByteArray pcm;
        double speed;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            pcm = m_state->devices[m_index].pcm;
            speed = m_state->speed;
        }
        auto due = std::chrono::steady_clock::now();
        while (Header* h = next()) {
            const int size = h->data.size();
            const int fromPcm = std::max(0, std::min(size, pcm.size() - m_position));
            if (fromPcm > 0)
                memcpy(h->data.data(), pcm.constData() + m_position, size_t(fromPcm));
            memset(h->data.data() + fromPcm, 0, size_t(size - fromPcm));
            m_position += fromPcm;
            due += std::chrono::microseconds(int64_t(1e6 * size / std::max(1, m_format.averageBytesPerSecond()) / speed));
            if (stopsBefore(due, h))
                return;
            finish(h, uint32_t(size));
        }
    }

private:
    std::shared_ptr<SimulatedWaveIn::State> m_state;
    int m_index;
    Format m_format;
    int m_position = 0;
};

} // namespace

SimulatedWaveIn::SimulatedWaveIn(double speed) : m_state(std::make_shared<State>()) { m_state->speed = speed; }

SimulatedWaveIn::~SimulatedWaveIn() = default;

void SimulatedWaveIn::addDevice(const DeviceSpec& spec)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->devices.push_back(spec);
    m_state->removed.push_back(false);
}

void SimulatedWaveIn::removeDevice(const QString& name)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    for (size_t i = 0; i < m_state->devices.size(); ++i)
        if (m_state->devices[i].caps.name == name)
            m_state->removed[i] = true;
}

void SimulatedWaveIn::fail(Operation operation, int code, int times)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->failures[operation] = {code, times};
}

std::vector<SourceLine> SimulatedWaveIn::linesOf(const QString& name) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto it = m_state->written.find(name);
    return it != m_state->written.end() ? it->second : std::vector<SourceLine>();
}

int SimulatedWaveIn::opens() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->opens;
}

std::vector<DeviceCaps> SimulatedWaveIn::devices()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    std::vector<DeviceCaps> out;
    for (size_t i = 0; i < m_state->devices.size(); ++i)
        if (!m_state->removed[i])
            out.push_back(m_state->devices[i].caps);
    return out;
}

int SimulatedWaveIn::open(int index, const Format& format, DoneCallback done, std::unique_ptr<Device>& device)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Indexes count the devices that are there.
    int at = -1;
    for (size_t i = 0, n = 0; i < m_state->devices.size(); ++i)
        if (!m_state->removed[i] && int(n++) == index)
            at = int(i);
    if (at < 0)
        return kBadDeviceId;
    if (int e = m_state->failure(Operation::Open))
        return e;
    ++m_state->opens;
    device = std::make_unique<SimulatedDevice>(m_state, at, format, std::move(done));
    return kNoError;
}

} // namespace wavein
