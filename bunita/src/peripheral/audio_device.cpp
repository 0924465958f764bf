/*
 * Opens one input or output device of the audio system for the engine and supervises it. m_state
 * carries the order of calls: init turns a DeviceInfo into m_candidates and sets 1, start opens a
 * candidate through openSelected and sets 2, and close or an error handled in watchdog sets it
 * back to 0. The buffer getters and the period callback go straight to m_device, so they need a
 * device that start has opened. Errors raised by the device are parked in m_errorText until
 * watchdog picks them up and passes them to the owner.
 */
#include <bunita/src/peripheral/audio_device.h>

#include <bunita/src/generic/log.h>
#include <bunita/src/processing/audio_system_abstraction.h>

#include <atb/libaudioio/device_interface.h>
#include <atb/libaudioio/system_interface.h>
#include <atb/libaudioprocessing/resampler_block.h>

#include <algorithm>
#include <regex>
#include <stdexcept>

namespace bunita::peripheral {

namespace audioio = atb::frameworks::audioio;

namespace {

// Both tables are indexed with m_type, so their order has to follow Type: 0 is Input, 1 is Output.
const char* const c_threadNames[] = {"BunitaMicIn", "BunitaSpkOut"};
const char* const c_logNames[] = {"Input", "Output"};

} // namespace

AudioDevice::AudioDevice(FormatCallback formatCallback, ErrorCallback errorCallback,
                         std::shared_ptr<AudioSystemAbstraction> audioSystem, int32_t type, bool exactMatch,
                         bool regexMatch)
    : m_type(type), m_exactMatch(exactMatch), m_regexMatch(regexMatch), m_formatCallback(std::move(formatCallback)),
      m_errorCallback(std::move(errorCallback)), m_audioSystemSource(std::move(audioSystem))
{
    // m_type indexes the two-element name tables without a further check, so any other value is
    // refused here.
    if (m_type != Input && m_type != Output)
        throw std::invalid_argument("BUnitA AudioDevice : Invalid internal audio device type!");
    m_device.reset();
    m_lastUnderruns = 0;
    m_system = m_audioSystemSource->getAudioSystem();
}

AudioDevice::~AudioDevice() { close(); }

const char* AudioDevice::logName() const { return c_logNames[m_type]; }

// Picks one text of the record and compares it with pattern: byIdentifier takes cardName,
// otherwise exact takes cardId and a loose match takes the display text. With the pattern USB and
// the subject USB Audio a loose comparison hits, while an exact one fails, with or without regex.
bool AudioDevice::matches(const std::string& pattern, const audioio::AudioDeviceInfo& record, bool exact, bool regex,
                          bool byIdentifier)
{
    const std::string subject =
        byIdentifier ? record.cardName : (exact ? record.cardId : AudioSystemAbstraction::displayText(record));
    if (regex) {
        try {
            const std::regex expression(pattern, std::regex::ECMAScript);
            return exact ? std::regex_match(subject, expression) : std::regex_search(subject, expression);
        } catch (const std::regex_error&) {
            return false; // a name that is no valid expression designates nothing
        }
    }
    if (exact)
        return subject == pattern;
    return subject.find(pattern) != std::string::npos;
}

// Returns card index and device index, with -1 as the card when nothing matches. A card index
// given in info wins without a look at the device list. Otherwise two full passes run: the first
// compares cardName exactly, the second follows m_exactMatch, so an identifier match late in the
// list beats a looser match early in it. m_regexMatch applies to both passes.
std::pair<int32_t, int32_t> AudioDevice::findDeviceIndex(const DeviceInfo& info)
{
    if (info.cardIndex != -1)
        return {info.cardIndex, info.deviceIndex};
    const std::vector<audioio::AudioDeviceInfo> records = m_system->getDeviceInfos();
    for (const audioio::AudioDeviceInfo& record : records) {
        if (matches(info.name, record, true, m_regexMatch, true)) {
            logFormatted("AudioDevice : matched (id) device to %s", AudioSystemAbstraction::displayText(record).c_str());
            return {int32_t(record.deviceIndex.index), record.deviceIndex.subIndex};
        }
    }
    for (const audioio::AudioDeviceInfo& record : records) {
        if (matches(info.name, record, m_exactMatch, m_regexMatch, false)) {
            logFormatted("AudioDevice : matched device to %s", AudioSystemAbstraction::displayText(record).c_str());
            return {int32_t(record.deviceIndex.index), record.deviceIndex.subIndex};
        }
    }
    return {-1, -1};
}

// Resolves info into m_candidates without opening a device. A running device with the same
// identity and format is kept; any other running device is closed first. An invalid info throws,
// whereas a device that can't be found or queried gives false and leaves state 0, in which start
// throws.
bool AudioDevice::init(const DeviceInfo& info)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (m_state == 2) {
        if (info.identityEquals(m_current) && info.formatEquals(m_current)) {
            logFormatted("AudioDevice :already running %s", info.toString().c_str());
            return true;
        }
        close();
    }
    m_state = 0;
    if (!info.isValid())
        throw std::runtime_error("BUnitA AudioDevice : Invalid InitInfo :" + info.toString());

    const std::pair<int32_t, int32_t> index = findDeviceIndex(info);
    if (index.first == -1) {
        logFormatted("AudioDevice : no matching device for %s", info.name.c_str());
        return false;
    }
    std::vector<audioio::AudioDeviceIndex> entries;
    try {
        for (const audioio::AudioDeviceIndex& entry : m_system->getDeviceIndexList()) {
            if (int32_t(entry.index) == index.first)
                entries.push_back(entry);
        }
    } catch (const std::exception& e) {
        logFormatted("AudioDevice : Failed to get audio device index list : %s", e.what());
        return false;
    }
    m_candidates.clear();
    for (const audioio::AudioDeviceIndex& entry : entries) {
        // A device index of -1 stands for every entry of the card: {2, -1} keeps sub-indices 0 and
        // 1 of card 2, {2, 1} keeps just 1.
        if (index.second != -1 && entry.subIndex != index.second)
            continue;
        // A failed query costs this entry alone; the others can still become candidates.
        try {
            m_candidates.push_back(m_system->getDeviceInfo(entry));
        } catch (const std::exception& e) {
            logFormatted("AudioDevice : Failed to get audio device info : %s", e.what());
        }
    }
    m_current = info;
    if (m_candidates.empty()) {
        logMessage("AudioDevice : No matching device found");
        return false;
    }
    m_state = 1;
    return true;
}

// Tries the candidates in list order and stops at the first that opens. If none opens, the state
// stays 1, so start can be called again without a new init.
bool AudioDevice::start()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (m_state == 2) {
        logMessage("AudioDevice : start() Already running.");
        return true;
    }
    if (m_state != 1)
        throw std::runtime_error("BUnitA AudioDevice : Device is not initialized, couldn't start");
    const std::vector<audioio::AudioDeviceInfo> candidates = m_candidates;
    for (const audioio::AudioDeviceInfo& candidate : candidates) {
        // openSelected works on m_selected, so it has to be set first; getDeviceInfo and
        // getMixerInitInfo later read it as the running device.
        m_selected = candidate;
        if (openSelected()) {
            m_device->start();
            m_state = 2;
            break;
        }
        m_device.reset();
    }
    return m_state == 2;
}

bool AudioDevice::openSelected()
{
    const std::vector<audioio::SampleRate::Value>& rates =
        m_type == Input ? m_selected.inputSampleRates : m_selected.outputSampleRates;
    if (rates.empty()) {
        logFormatted("AudioDevice : Failed to get supported sample rates from %s device", logName());
        return false;
    }
    const audioio::SampleRate::Value requested = audioio::SampleRate::fromSizeType(m_current.sampleRate);
    uint32_t devicePeriod = m_current.periodSize;
    uint32_t requestedPeriod = m_current.periodSize;
    audioio::SampleRate::Value rate = requested;
    // With 48000 requested and a device list of 16000 and 44100, the device is opened at 44100 and
    // the resampler helper is handed both period sizes to fit them to the two rates. On a direct
    // hit both stay at periodSize.
    if (std::find(rates.begin(), rates.end(), requested) == rates.end()) {
        rate = rates.back();
        atb::frameworks::audioprocessing::ResamplerBlock::calculateInOutPeriodSize(
            audioio::SampleRate::toSizeType(rate), audioio::SampleRate::toSizeType(requested), devicePeriod,
            requestedPeriod);
    }
    // Uses at most the first two channels, numbered from 1: an eight-channel device gives {1, 2},
    // a mono one gives {1}.
    const uint32_t count =
        std::min<uint32_t>(2, m_type == Input ? m_selected.numberOfInputChannels : m_selected.numberOfOutputChannels);
    std::vector<unsigned int> channels;
    for (uint32_t c = 1; c <= count; ++c)
        channels.push_back(c);
    audioio::AudioThreadParameter thread;
    thread.name = c_threadNames[m_type];
    thread.priority = zkt::frameworks::concurrency::ThreadPriority::Priority(5);
    audioio::ErrorHandlingPolicy policy;
    policy.flag = 0;
    policy.count = 12;
    try {
        m_device = m_system->initDevice(m_selected.deviceIndex, rate, devicePeriod,
                                        m_type == Input ? channels : std::vector<unsigned int>(),
                                        m_type == Output ? channels : std::vector<unsigned int>(), thread,
                                        m_current.numPeriods, policy);
    } catch (const std::exception& e) {
        logFormatted("AudioDevice : initDevice failed: %s", e.what());
        return false;
    }
    if (!m_device)
        return false;
    // Runs before start sets the device going, so the owner knows the format first. It receives
    // the rate actually opened, together with the period size that belongs to the requested rate.
    if (m_formatCallback)
        m_formatCallback(rate, requestedPeriod);
    // The handler holds a bare this; the destructor drops m_device through close before the
    // members go.
    m_device->setErrorCallback([this](std::exception& e) { handleDeviceError(e); });
    return true;
}

// Just records the error. Leaving the state change and the owner's callback to watchdog means this
// thread never needs m_stateLock, which close holds while it drops the device. A second error
// before the next watchdog call replaces the first text.
void AudioDevice::handleDeviceError(const std::exception& e)
{
    std::lock_guard<std::recursive_mutex> lock(m_errorLock);
    logFormatted("AudioDevice : Error from %s device: %s", logName(), e.what());
    m_errorText = e.what();
    m_errorPending = true;
}

// Returns to state 0 from any state and can be repeated. The index becomes uint32_t(-1), which
// reads as -1 once cast to int32_t, to mark that nothing is selected.
void AudioDevice::close()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_selected = audioio::AudioDeviceInfo();
    m_selected.deviceIndex.index = uint32_t(-1);
    m_candidates.clear();
    m_device.reset();
    {
        // Cleared after m_device is dropped, so an error raised late isn't charged to the next
        // device.
        std::lock_guard<std::recursive_mutex> errorLock(m_errorLock);
        m_errorPending = false;
    }
    m_state = 0;
}

// Logs the underrun count when it has grown, for example from 3 to 5, then turns a parked error
// into state 0. From there isRunning is false and start throws until init succeeds again.
void AudioDevice::watchdog()
{
    std::unique_lock<std::recursive_mutex> stateLock(m_stateLock);
    if (m_device) {
        const uint32_t underruns = m_device->getUnderrunCount();
        if (underruns > m_lastUnderruns) {
            logFormatted("AudioDevice : %s device: Number of underruns changed from %d to %d", logName(),
                         int(m_lastUnderruns), int(underruns));
            m_lastUnderruns = underruns;
        }
    }
    std::unique_lock<std::recursive_mutex> errorLock(m_errorLock);
    if (!m_errorPending)
        return;
    m_state = 0;
    m_errorPending = false;
    logFormatted("AudioDevice : Error: %s", m_errorText.c_str());
    if (!m_errorCallback)
        return;
    // Text and callback are copied while both locks are held, because the callback runs after
    // their release and may then call back into this object.
    const std::string text = m_errorText;
    ErrorCallback callback = m_errorCallback;
    errorLock.unlock();
    stateLock.unlock();
    callback(text);
}

audioio::AudioDeviceInfo AudioDevice::getDeviceInfo(bool* running)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (running)
        *running = m_state == 2;
    return m_selected;
}

// Looks a device up without touching the running one: by card index if given, else by a plain
// substring of the display text, independent of the exact and regex flags. When found is false,
// the returned record has the index uint32_t(-1).
audioio::AudioDeviceInfo AudioDevice::findDevice(const DeviceInfo& info, bool& found)
{
    found = false;
    audioio::AudioDeviceInfo empty;
    empty.deviceIndex.index = uint32_t(-1);
    if (!info.isValid())
        return empty;
    for (const audioio::AudioDeviceInfo& record : m_system->getDeviceInfos()) {
        const bool hit = info.cardIndex == -1
                             ? AudioSystemAbstraction::displayText(record).find(info.name) != std::string::npos
                             : int32_t(record.deviceIndex.index) == info.cardIndex;
        if (hit) {
            found = true;
            return record;
        }
    }
    return empty;
}

bool AudioDevice::isRunning()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return m_state == 2;
}

AudioDevice::Buffer* AudioDevice::getDeviceInputBuffer()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (!m_device)
        throw std::runtime_error("BUnitA AudioDevice : getDeviceInputBuffer() failed");
    return m_device->getInputBuffer();
}

AudioDevice::Buffer* AudioDevice::getDeviceOutputBuffer()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (!m_device)
        throw std::runtime_error("BUnitA AudioDevice : getDeviceOutputBuffer() failed");
    return m_device->getOutputBuffer();
}

void AudioDevice::registerInputProcessingCallback(std::function<void()> callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (!m_device)
        throw std::runtime_error("BUnitA AudioDevice : registerInputProcessingCallback() failed");
    m_device->setPeriodCallback(std::move(callback));
}

// The default result fails MixerInitInfo::isValid, so AudioMixer::start skips that side.
MixerInitInfo AudioDevice::getMixerInitInfo()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (m_state == 2)
        return {int32_t(m_selected.deviceIndex.index), m_selected.deviceIndex.subIndex};
    logMessage("AudioDevice::getMixerInitInfo() : Device not running");
    return {};
}

} // namespace bunita::peripheral
