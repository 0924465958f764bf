/*
 * Builds audio systems on request, filling the device list with made-up records in dummy mode and
 * passing an empty list otherwise. Every build also refreshes the cached device records, so
 * listing devices has the same side effect as asking for a system. In dummy mode, played blocks
 * come back through an output hook that feeds a replaceable callback and then an optional wave
 * file. Separate mutexes guard the system state, the callback and the recorder, so a slow build
 * does not hold up playback.
 */
#include <bunita/src/processing/audio_system_abstraction.h>

#include <bunita/src/generic/log.h>

#include <atb/libaudioio/dummy_system.h>
#include <atb/libaudioprocessing/file_writer.h>
#include <atb/libwavfile/format.h>

#include <zkt/libmath/matrix2d_base.h>

namespace bunita {

namespace audioio = atb::frameworks::audioio;

namespace {

// With allLists false only the duplex rates are filled in, leaving the separate input and output
// rate lists as AudioDeviceInfo initialises them.
audioio::AudioDeviceInfo dummyRecord(const std::string& name, const std::string& cardName, int32_t index,
                                     uint32_t inputs, bool allLists)
{
    audioio::AudioDeviceInfo info;
    info.name = name;
    info.cardId = cardName;
    info.interfaceName = "USB Audio";
    info.platformApiType = audioio::PlatformApiType::DUMMY;
    info.index = uint32_t(index);
    info.deviceIndex.index = uint32_t(index);
    info.deviceIndex.subIndex = -1;
    info.numberOfInputChannels = inputs;
    info.numberOfOutputChannels = 2;
    if (allLists) {
        info.inputSampleRates = {audioio::SampleRate::SR_48000};
        info.outputSampleRates = {audioio::SampleRate::SR_48000};
    }
    info.duplexSampleRates = {audioio::SampleRate::SR_48000};
    return info;
}

} // namespace

AudioSystemAbstraction::AudioSystemAbstraction(bool useDummy, bool dummySpeakerphone, std::set<int32_t> dummyCards,
                                               const std::string& recordingPath, SystemMaker maker)
    : m_useDummy(useDummy), m_dummySpeakerphone(dummySpeakerphone), m_dummyCards(std::move(dummyCards)),
      m_maker(std::move(maker))
{
    // A recording path has no effect outside dummy mode. The 48000 Hz, two-channel format matches
    // the rate and output count that dummyRecord gives its devices.
    if (m_useDummy && !recordingPath.empty()) {
        auto recorder = std::make_unique<atb::frameworks::audioprocessing::FileWriter>();
        recorder->init(recordingPath,
                       atb::frameworks::wavfile::Format(atb::frameworks::wavfile::FormatCode::WAVE_PCM,
                                                        atb::frameworks::wavfile::OperationMode::Riff, 16, 48000, 2),
                       100, 128, true);
        recorder->setState(0);
        m_recorder = std::move(recorder);
        m_hasRecorder = true;
    }
}

AudioSystemAbstraction::~AudioSystemAbstraction()
{
    {
        std::lock_guard<std::mutex> lock(m_outputCallbackMutex);
        m_outputCallback = nullptr;
    }
    std::lock_guard<std::mutex> lock(m_recorderMutex);
    m_recorder.reset();
}

std::shared_ptr<audioio::SystemInterface> AudioSystemAbstraction::getAudioSystem()
{
    std::lock_guard<std::mutex> lock(m_systemMutex);
    return makeSystemLocked();
}

// The caller must hold m_systemMutex, since this changes both m_dummyCards and m_devices.
std::shared_ptr<audioio::SystemInterface> AudioSystemAbstraction::makeSystemLocked()
{
    std::vector<audioio::AudioDeviceInfo> list;
    if (m_useDummy) {
        // The default card is stored, not just used here, so dummyCards() reports {0} after the
        // first build from an empty set.
        if (m_dummyCards.empty())
            m_dummyCards.insert(0);
        for (int32_t card : m_dummyCards) {
            // Card 0 has no number in its name: cards {0, 2} give "DummyCard" and "DummyCard2".
            const std::string cardName = card == 0 ? "DummyCard" : "DummyCard" + std::to_string(card);
            list.push_back(m_dummySpeakerphone
                               ? dummyRecord("USB Audio Dummy Speakerphone Device", cardName, card, 1, true)
                               : dummyRecord("Dummy Speaker Device", cardName, card, 0, true));
        }
        list.push_back(dummyRecord("DummyUltrasoundDevice", "", 666, 0, false));
    }
    std::shared_ptr<audioio::DummySystem> system =
        m_maker ? m_maker(list) : std::make_shared<audioio::DummySystem>(list);
    // The hook captures this, so the object has to outlive any output from the systems it makes.
    if (m_useDummy)
        system->setOutputCallback([this](Matrix& block) { handleOutput(block); });
    m_devices = system->getDeviceInfos();
    return system;
}

std::vector<std::string> AudioSystemAbstraction::listDevices()
{
    std::vector<audioio::AudioDeviceInfo> records;
    {
        std::lock_guard<std::mutex> lock(m_systemMutex);
        records = makeSystemLocked()->getDeviceInfos();
    }
    std::vector<std::string> lines;
    for (const audioio::AudioDeviceInfo& info : records) {
        if (info.platformApiType == audioio::PlatformApiType::ASIO)
            continue;
        // A dummy speakerphone's line starts "In: 1 Out: 2 Name: USB Audio Dummy Speakerphone
        // Device".
        lines.push_back("In: " + std::to_string(info.numberOfInputChannels) +
                        " Out: " + std::to_string(info.numberOfOutputChannels) + " Name: " + displayText(info));
    }
    return lines;
}

std::string AudioSystemAbstraction::displayText(const audioio::AudioDeviceInfo& info)
{
    std::string text;
    if (info.platformApiType == audioio::PlatformApiType::ALSA)
        text = "[" + info.cardName + "] ";
    return text + info.name + " (" + audioio::PlatformApiType::toString(info.platformApiType) + ")";
}

DeviceInfo AudioSystemAbstraction::ultrasoundDeviceInfo() const
{
    DeviceInfo info;
    info.type = kDeviceUltrasound;
    info.periodSize = 1024;
    if (m_useDummy) {
        info.name = "DummyUltrasoundDevice";
        // Matches the index of the ultrasound record added in makeSystemLocked; the two must
        // change together.
        info.cardIndex = 666;
    } else {
        info.name = "Ultrasound|Ultrasound_Gen1|Ultrasound_Gen2";
    }
    return info;
}

void AudioSystemAbstraction::setOutputCallback(OutputCallback callback)
{
    std::lock_guard<std::mutex> lock(m_outputCallbackMutex);
    // Swapping leaves the old callback in the parameter, so it is destroyed after the mutex is
    // released. Taking the mutex also waits for a running callback to finish.
    std::swap(m_outputCallback, callback);
}

void AudioSystemAbstraction::collectDummyDevices(const std::shared_ptr<audioio::SystemInterface>& system,
                                                 std::map<int32_t, audioio::AudioDeviceInfo>& out)
{
    if (!m_useDummy || !system)
        return;
    for (const audioio::AudioDeviceInfo& info : system->getDeviceInfos()) {
        // emplace keeps an entry already in the map, so a device with a duplicate index does not
        // replace it.
        if (info.platformApiType != audioio::PlatformApiType::ASIO)
            out.emplace(int32_t(info.index), info);
    }
}

std::set<int32_t> AudioSystemAbstraction::dummyCards() const
{
    std::lock_guard<std::mutex> lock(m_systemMutex);
    return m_dummyCards;
}

std::vector<audioio::AudioDeviceInfo> AudioSystemAbstraction::devices() const
{
    std::lock_guard<std::mutex> lock(m_systemMutex);
    return m_devices;
}

void AudioSystemAbstraction::handleOutput(Matrix& block)
{
    {
        // Playback never waits here: while the callback is being replaced, the block skips it and
        // goes on to the recorder. The callback runs with this mutex held, so it must not call
        // setOutputCallback itself.
        std::unique_lock<std::mutex> lock(m_outputCallbackMutex, std::try_to_lock);
        if (lock.owns_lock() && m_outputCallback)
            m_outputCallback(block);
    }
    std::unique_lock<std::mutex> lock(m_recorderMutex, std::try_to_lock);
    // Tested before lock ownership so that contention is logged only when a recorder was set up.
    // The flag is written only in the constructor and stays true after the destructor resets the
    // recorder, hence the separate pointer check below.
    if (!m_hasRecorder)
        return;
    if (!lock.owns_lock()) {
        logMessage("[AUDIOSYSTEM] Serious File Writer Warning!");
        return;
    }
    // A refused block (queue full, a device with fewer channels) must not end the device's
    // thread: it is dropped and logged.
    try {
        if (m_recorder)
            m_recorder->writeData(block);
    } catch (const std::exception& e) {
        logFormatted("[AUDIOSYSTEM] Recording dropped a block: %s", e.what());
    }
}

} // namespace bunita
