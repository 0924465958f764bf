#include "wavein/wavein.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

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

class SimulatedDevice : public Device {
public:
    SimulatedDevice(std::shared_ptr<SimulatedWaveIn::State> state, int index, const Format& format, DoneCallback done)
        : m_state(std::move(state)), m_index(index), m_format(format), m_done(std::move(done))
    {
    }
    ~SimulatedDevice() override { stopThread(); }

    int prepare(Header* h) override
    {
        if (int e = fail(SimulatedWaveIn::Operation::Prepare))
            return e;
        h->prepared = true;
        return kNoError;
    }
    int add(Header* h) override
    {
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            if (m_state->removed[m_index])
                return kNoDriver;
            if (int e = m_state->failure(SimulatedWaveIn::Operation::Add))
                return e;
        }
        if (!h->prepared)
            return kInvalidParameter;
        std::lock_guard<std::mutex> lock(m_mutex);
        h->done = false;
        h->queued = true;
        m_queue.push_back(h);
        m_wake.notify_all();
        return kNoError;
    }
    int unprepare(Header* h) override
    {
        if (int e = fail(SimulatedWaveIn::Operation::Unprepare))
            return e;
        if (h->queued)
            return kStillPlaying;
        h->prepared = false;
        return kNoError;
    }
    int start() override
    {
        if (int e = fail(SimulatedWaveIn::Operation::Start))
            return e;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this] { run(); });
        }
        return kNoError;
    }
    int reset() override
    {
        if (int e = fail(SimulatedWaveIn::Operation::Reset))
            return e;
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
        if (int e = fail(SimulatedWaveIn::Operation::Close))
            return e;
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queue.empty() ? kNoError : kStillPlaying;
    }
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

private:
    int fail(SimulatedWaveIn::Operation op)
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->failure(op);
    }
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
        QByteArray pcm;
        double speed;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            pcm = m_state->devices[m_index].pcm;
            speed = m_state->speed;
        }
        auto next = std::chrono::steady_clock::now();
        for (;;) {
            Header* h = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                if (m_stop)
                    return;
                h = m_queue.front();
                m_queue.pop_front();
            }
            const int size = h->data.size();
            const int fromPcm = std::max(0, std::min(size, pcm.size() - m_position));
            if (fromPcm > 0)
                memcpy(h->data.data(), pcm.constData() + m_position, size_t(fromPcm));
            memset(h->data.data() + fromPcm, 0, size_t(size - fromPcm));
            m_position += fromPcm;
            h->bytesRecorded = uint32_t(size);
            next += std::chrono::microseconds(
                int64_t(1e6 * size / std::max(1, m_format.averageBytesPerSecond()) / speed));
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_wake.wait_until(lock, next, [this] { return m_stop; })) {
                    m_queue.push_front(h);
                    return;
                }
            }
            h->queued = false;
            h->done = true;
            m_done(h);
        }
    }

    std::shared_ptr<SimulatedWaveIn::State> m_state;
    int m_index;
    Format m_format;
    DoneCallback m_done;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Header*> m_queue;
    std::thread m_thread;
    bool m_stop = false;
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
