#pragma once

// Shared pieces of the audio tests: a log capture, a scripted simulated system (devices by card
// and device index, devices that fail to open or report errors, fake mixers) and a stepped clock.

#include <bunita/src/generic/log.h>
#include <bunita/src/generic/logger.h>

#include <atb/libaudioio/dummy_device.h>
#include <atb/libaudioio/dummy_system.h>
#include "fake_mixer.h"

#include <zkt/libbase/exception_types.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <json/json.h>

#include <algorithm>
#include <sstream>
#include <cmath>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace bunitatest {

namespace audioio = atb::frameworks::audioio;

// A standalone logger whose lines (without their time prefix) the test drains itself.
class LogLines {
public:
    LogLines()
    {
        bunita::installStandaloneLogger();
        bunita::setLogCallback([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line.size() > 9 ? line.substr(9) : line);
        });
    }
    ~LogLines() { bunita::removeStandaloneLogger(); }
    std::vector<std::string> take()
    {
        bunita::processLogMessages();
        std::lock_guard<std::mutex> lock(m_mutex);
        auto out = m_lines;
        m_lines.clear();
        return out;
    }
    // Lines starting with prefix among those taken now.
    std::vector<std::string> starting(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& line : take())
            if (line.compare(0, prefix.size(), prefix) == 0)
                out.push_back(line);
        return out;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// A clock the test moves by hand.
struct SteppedClock {
    std::shared_ptr<std::atomic<uint64_t>> now = std::make_shared<std::atomic<uint64_t>>(100000);
    std::function<uint64_t()> fn() const
    {
        auto n = now;
        return [n] { return n->load(); };
    }
    void advance(uint64_t ms) { now->fetch_add(ms); }
};

// A device record; rates default to 48000 in every list.
inline audioio::AudioDeviceInfo record(const std::string& name, uint32_t card, int32_t sub, uint32_t in, uint32_t out,
                                       std::vector<audioio::SampleRate::Value> outRates = {audioio::SampleRate::SR_48000},
                                       std::vector<audioio::SampleRate::Value> inRates = {audioio::SampleRate::SR_48000})
{
    audioio::AudioDeviceInfo info;
    info.name = name;
    info.cardId = "Card" + std::to_string(card);
    info.index = card;
    info.deviceIndex.index = card;
    info.deviceIndex.subIndex = sub;
    info.numberOfInputChannels = in;
    info.numberOfOutputChannels = out;
    info.outputSampleRates = std::move(outRates);
    info.inputSampleRates = std::move(inRates);
    info.duplexSampleRates = {audioio::SampleRate::SR_48000};
    return info;
}

// A simulated device that keeps the error callback the toolbox would call on failure.
class ErrorReportingDevice : public audioio::DummyDevice {
public:
    std::atomic<unsigned int> underruns{0};
    unsigned int getUnderrunCount() override { return underruns.load(); }
    void setErrorCallback(ErrorCallback callback) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_error = std::move(callback);
    }
    void fail(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::runtime_error e(text);
        if (m_error)
            m_error(e);
    }

private:
    std::mutex m_mutex;
    ErrorCallback m_error;
};

// The simulated system with records told apart by card and device index, opening failures for
// records whose identifier is "FAIL", error-reporting devices and scripted mixers per card.
class ScriptedSystem : public audioio::DummySystem {
public:
    explicit ScriptedSystem(const std::vector<audioio::AudioDeviceInfo>& records)
        : DummySystem(records), m_records(records)
    {
    }

    std::map<uint32_t, std::shared_ptr<FakeMixer>> mixers; // by card
    std::atomic<int> mixersCreated{0};
    // Not owned here: a closed device must really go (its thread calls into its user).
    std::vector<std::weak_ptr<ErrorReportingDevice>> opened;
    std::shared_ptr<ErrorReportingDevice> lastOpened() { return opened.empty() ? nullptr : opened.back().lock(); }

    audioio::AudioDeviceInfo getDeviceInfo(const audioio::AudioDeviceIndex& d) override { return find(d); }
    std::shared_ptr<audioio::DeviceInterface> initDevice(const audioio::AudioDeviceIndex& d,
                                                         audioio::SampleRate::Value rate, unsigned int period,
                                                         const std::vector<unsigned int>& in,
                                                         const std::vector<unsigned int>& out,
                                                         audioio::AudioThreadParameter thread, unsigned int,
                                                         audioio::ErrorHandlingPolicy) override
    {
        const audioio::AudioDeviceInfo info = find(d);
        if (info.cardName == "FAIL")
            throw std::runtime_error("scripted failure");
        if (in.size() > info.numberOfInputChannels || out.size() > info.numberOfOutputChannels)
            throw std::invalid_argument("channels");
        probeSampleRate(in.empty() ? info.outputSampleRates : info.inputSampleRates, rate);
        auto device = std::make_shared<ErrorReportingDevice>();
        device->init(unsigned(in.size()), unsigned(out.size()), rate, period, thread, nullptr, nullptr);
        opened.push_back(device);
        return device;
    }
    std::shared_ptr<audioio::MixerInterface> createMixer(const audioio::AudioDeviceIndex& d) override
    {
        auto it = mixers.find(d.index);
        if (it == mixers.end())
            return nullptr;
        ++mixersCreated;
        return it->second;
    }

private:
    audioio::AudioDeviceInfo find(const audioio::AudioDeviceIndex& d) const
    {
        for (const auto& r : m_records)
            if (r.deviceIndex.index == d.index && r.deviceIndex.subIndex == d.subIndex)
                return r;
        throw std::runtime_error("no such device");
    }
    std::vector<audioio::AudioDeviceInfo> m_records;
};

// sox's statistics of a file (its standard error), after the given effects.
inline testsupport::ProcessResult soxStat(const std::string& path, const std::vector<std::string>& effects)
{
    std::string script = "sox \"$0\" -n";
    for (size_t i = 0; i < effects.size(); ++i)
        script += " \"$" + std::to_string(i + 1) + "\"";
    script += " stat 2>&1";
    std::vector<std::string> args = {"-c", script, path};
    args.insert(args.end(), effects.begin(), effects.end());
    return testsupport::runProcess("/bin/sh", args, "", 30000);
}

// A value of sox's stat output ("Rough   frequency:" etc.); NaN when missing.
inline double soxValue(const std::string& output, const std::string& key)
{
    const auto at = output.find(key);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(output.substr(output.find(':', at) + 1));
}

// One request to the python3 RaDAd peer.
inline Json::Value askPeer(const Json::Value& request)
{
    Json::StreamWriterBuilder writer;
    const auto r = testsupport::runProcess("/usr/bin/python3",
                                           {testsupport::sourceDir() + "/tests/peers/radad/radad_peer.py"},
                                           Json::writeString(writer, request), 120000);
    Json::Value answer;
    std::istringstream in(r.output);
    in >> answer;
    return answer;
}

// The left channel of a 16-bit stereo WAV file (the recorder's plain RIFF layout): the samples of its
// "data" chunk.
inline std::vector<int16_t> readWavLeft(const std::string& path)
{
    const std::string data = testsupport::readFile(path);
    std::vector<int16_t> left;
    size_t at = 12;
    while (at + 8 <= data.size()) {
        uint32_t size = 0;
        std::memcpy(&size, data.data() + at + 4, 4);
        if (data.compare(at, 4, "data") == 0) {
            const size_t end = std::min(data.size(), at + 8 + size);
            for (size_t k = at + 8; k + 4 <= end; k += 4) {
                int16_t v;
                std::memcpy(&v, data.data() + k, 2);
                left.push_back(v);
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return left;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

} // namespace bunitatest
