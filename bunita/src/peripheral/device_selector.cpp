/*
 * Decides which audio device the engine uses and drives its opening and closing from one worker
 * thread. Each pass of run executes queued commands, then one step of the selector's state
 * machine, then one step of the DeviceClaimer. Init picks a candidate from m_devices, claims it
 * and leads through the Roomdock states; without a usable candidate an active stream leads through
 * the Fallback states by device name. Requests go to the engine as model signals, and the answers
 * come back through the command queue. Public calls change the shared state under m_lock, which
 * the worker gives up while it pauses.
 */
#include <bunita/src/peripheral/device_selector.h>

#include <bunita/src/generic/log.h>
#include <bunita/src/peripheral/peripheral_constants.h>

#include <zkt/libconcurrency/thread_priority.h>

#include <algorithm>
#include <chrono>

namespace bunita::peripheral {

DeviceSelector::DeviceSelector(BunitaInternalModelInterface& model, uint16_t numPeriods, MsClock clock)
    : m_claimer(clock), m_model(model), m_numPeriods(numPeriods), m_clock(std::move(clock))
{
    m_delegateId = m_model.addDelegate("DeviceSelector");
    // The model callbacks just check the type and queue a command, so the fields are written on
    // the worker thread at the start of a pass and don't change in the middle of a step.
    m_model.subscribeSignal(m_delegateId, kModelSignalInitAudioDeviceResult, [this](const std::any& v) {
        if (v.type() != typeid(bool)) {
            logMessage("DeviceSelector : Warning: Invalid kModelSignalInitAudioDeviceResult type.");
            return;
        }
        const bool ok = std::any_cast<bool>(v);
        queue([this, ok] {
            m_initResultOk = ok;
            m_initResultReceived = true;
        });
    });
    // The content of the HID answer is ignored; its arrival is what stepOpenRoomdock and
    // stepCloseRoomdock wait for.
    m_model.subscribeSignal(m_delegateId, kModelSignalInitHidDeviceResult,
                            [this](const std::any&) { queue([this] { m_hidInitResultReceived = true; }); });
    // One subscription helper for the three stream flags; the member pointer selects the field. A
    // value of another type is logged and the field keeps its last value.
    const auto boolParameter = [this](uint32_t id, const char* warning, bool DeviceSelector::*field) {
        m_model.subscribeParameter(
            m_delegateId, id,
            [this, warning, field](const std::any& v) {
                if (v.type() != typeid(bool)) {
                    logMessage(warning);
                    return;
                }
                const bool value = std::any_cast<bool>(v);
                queue([this, field, value] { this->*field = value; });
            },
            true);
    };
    boolParameter(kModelParameterVoiceStreamState, "DeviceSelector : Warning: Invalid kModelParameterVoiceStreamState type.",
                  &DeviceSelector::m_voiceStreamActive);
    boolParameter(kModelParameterContentStreamState,
                  "DeviceSelector : Warning: Invalid kModelParameterContentStreamState type.",
                  &DeviceSelector::m_contentStreamActive);
    boolParameter(kModelParameterMicrophoneStreamState,
                  "DeviceSelector : Warning: Invalid kModelParameterMicrophoneStreamState type.",
                  &DeviceSelector::m_microphoneStreamActive);
    m_model.subscribeSignal(m_delegateId, kModelSignalRuntimeError,
                            [this](const std::any&) { queue([this] { m_runtimeErrorPending = true; }); });
}

DeviceSelector::~DeviceSelector()
{
    // The worker has to be joined before the delegate goes, since it uses the model until its last
    // step. An exception from removeDelegate is swallowed because it must not leave a destructor.
    std::unique_lock<std::recursive_mutex> held(m_lock);
    stopLocked(held);
    try {
        m_model.removeDelegate(m_delegateId);
    } catch (const std::exception&) {
    }
}

const char* DeviceSelector::stateName(int32_t state)
{
    static const char* const names[] = {"None",          "Init",         "OpenFallback",  "ActiveFallback", "CloseFallback",
                                        "OpenRoomdock",  "ActiveRoomdock", "CloseRoomdock", "Suspended",      "InitiateRebind"};
    return state >= 0 && state <= 9 ? names[state] : "<invalid>";
}

DeviceSelector::State DeviceSelector::state()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_state;
}

// Takes m_commandLock alone, so a model callback doesn't wait for m_lock, which the worker holds
// for a whole pass. Commands queued while no thread runs wait for the next start.
void DeviceSelector::queue(std::function<void()> command)
{
    std::lock_guard<std::recursive_mutex> lock(m_commandLock);
    m_commands.push_back(std::move(command));
}

// Returns true after an exception has ended the worker thread, with its text.
bool DeviceSelector::getFatalError(std::string& text)
{
    std::lock_guard<std::mutex> lock(m_exceptionLock);
    text = m_exceptionText;
    return m_exceptionCaught;
}

// ---- interface ----

void DeviceSelector::start(ClaimCallback requestClaim, ClaimCallback releaseClaim)
{
    // Joins the worker of an earlier start first. This also clears the claim callbacks, so the new
    // ones have to be set afterwards.
    stop();
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_terminate = false;
    m_state = Init;
    // Differs from Init, so entered reports true on the first step and Init does its entry work.
    m_previousState = None;
    m_loggedState = None;
    m_loggedClaimState = 0;
    m_openFailed = false;
    m_runtimeErrorPending = false;
    m_active = DeviceInitInfo();
    m_claimer.setCallbacks(std::move(requestClaim), std::move(releaseClaim));
    // The new thread blocks on m_lock until this call returns, so it sees the fields fully set.
    m_thread = std::make_unique<std::thread>([this] { run(); });
}

void DeviceSelector::stop()
{
    std::unique_lock<std::recursive_mutex> held(m_lock);
    stopLocked(held);
}

// Ends the worker through the state machine: the suspend parameter drives an active state through
// closing and Init to Suspended, where m_terminate is honoured. The claim callbacks are cleared
// after the join because closing still needs them to hand claims back. The suspend parameter stays
// true, so a restarted machine goes to Suspended until it is set to false. Must not run on the
// worker thread, which would then join itself.
void DeviceSelector::stopLocked(std::unique_lock<std::recursive_mutex>& held)
{
    if (m_thread) {
        m_model.setModelValue(kModelParameterSuspendState, true);
        m_terminate = true;
        // Taking the thread out of the member keeps a second stop, entering while the lock is
        // free, from joining it again.
        std::unique_ptr<std::thread> thread = std::move(m_thread);
        // The worker needs m_lock to finish; joining with it held would deadlock. The caller may
        // hold the recursive lock just once, or this unlock wouldn't free it.
        held.unlock();
        thread->join();
        held.lock();
    }
    m_claimer.clearCallbacks();
}

void DeviceSelector::onClaimGranted(const DeviceClaim& grant)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_claimer.onClaimGranted(grant);
}

void DeviceSelector::addDevice(const DeviceInfo& device)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    add(device, true);
    // A changed device list may cure a failed opening, so the failure mark goes and stepSuspended
    // can return to Init.
    m_openFailed = false;
}

// Removes every device the predicate accepts; it is called under m_lock. If one belongs to the
// active pair, the claim is handed back at once, and stepActiveRoomdock then closes because
// m_active is no longer valid.
void DeviceSelector::removeDevice(const std::function<bool(const DeviceInfo&)>& predicate)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    bool activeRemoved = false;
    auto it = m_devices.begin();
    while (it != m_devices.end()) {
        if (predicate(**it)) {
            logFormatted("DeviceSelector : removeDevice : %s", (*it)->toLogString().c_str());
            if (m_active.contains(**it))
                activeRemoved = true;
            it = m_devices.erase(it);
        } else {
            ++it;
        }
    }
    if (activeRemoved) {
        m_active = DeviceInitInfo();
        m_claimer.reset();
    }
    m_openFailed = false;
}

void DeviceSelector::onDeviceUpdated(const DeviceInfo& device)
{
    logMessage("DeviceSelector : onDeviceUpdated");
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const auto& present : m_devices) {
        // Takes over the properties alone and passes them to the claimer, which may be waiting for
        // the interfaces to become free. An unknown device is not added.
        if (present->identityEquals(device)) {
            present->properties = device.properties;
            m_claimer.onDeviceChanged(*present);
            break;
        }
    }
    m_openFailed = false;
}

void DeviceSelector::onPopulateDeviceList(const std::vector<DeviceInfo>& devices)
{
    logMessage("DeviceSelector : onPopulateDeviceList");
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // removeDevice erases from m_devices, so the loop walks a copy whose shared pointers keep the
    // entries alive. An active device is dropped and its claim released even if the new list holds
    // it again.
    const std::vector<std::shared_ptr<DeviceInfo>> snapshot = m_devices;
    for (const auto& present : snapshot) {
        const int32_t card = present->cardIndex;
        removeDevice([card](const DeviceInfo& d) { return d.cardIndex == card; });
    }
    // Adding unsorted and sorting once at the end spares a sort per device.
    for (const DeviceInfo& device : devices)
        add(device, false);
    sortDevices();
}

void DeviceSelector::suspendAudioProcessing(bool suspend)
{
    logFormatted("DeviceSelector : Suspend audio processing : %d", suspend ? 1 : 0);
    // Just sets the parameter; the worker reads it in step on its next pass and reacts according
    // to its state.
    m_model.setModelValue(kModelParameterSuspendState, suspend);
}

void DeviceSelector::setFallbackAudioDevice(const std::string& name)
{
    logFormatted("DeviceSelector : Set Fallback Audio Device : %s", name.c_str());
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // When a fallback is open under another name, stepActiveFallback notices the difference and
    // closes it, after which the new name can be opened.
    m_fallbackDeviceName = name;
    m_openFailed = false;
}

DeviceInfo DeviceSelector::getPreferredDevice(DeviceType type)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Evaluates the rule afresh, so a device added a moment ago counts even before the worker's
    // next pass.
    return candidateRule().get(type);
}

void DeviceSelector::setDeviceChangedCallback(std::function<void()> callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_deviceChangedCallback = std::move(callback);
}

void DeviceSelector::clearDeviceChangedCallback()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_deviceChangedCallback = nullptr;
}

DeviceInfo DeviceSelector::getActiveDevice(DeviceType type)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The pair counts as active once all its claims are granted; until then a default DeviceInfo
    // is returned.
    if (m_claimer.isGranted())
        return m_active.get(type);
    return DeviceInfo();
}

void DeviceSelector::setFlexibleMeetingRoomMode(bool enabled)
{
    logFormatted("DeviceSelector : Flexible Meeting Room mode: %s", enabled ? "enabled" : "disabled");
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_flexibleMeetingRoom = enabled;
}

// ---- helpers ----

void DeviceSelector::callDeviceChanged()
{
    if (m_deviceChangedCallback)
        m_deviceChangedCallback();
}

// Keeps one entry per card index. A second device with the same index updates the peripheralId of
// the first and otherwise leaves it as it is, including its place in the list.
void DeviceSelector::add(const DeviceInfo& info, bool sort)
{
    logFormatted("DeviceSelector : addDevice : %s", info.toLogString().c_str());
    for (const auto& present : m_devices) {
        if (present->cardIndex == info.cardIndex) {
            logFormatted("DeviceSelector : Trying to re-add an device with an existing card index %u",
                         uint32_t(info.cardIndex));
            callDeviceChanged();
            if (present->peripheralId != info.peripheralId) {
                logFormatted("DeviceSelector : PeripheralID for card index %u has changed.", uint32_t(info.cardIndex));
                present->peripheralId = info.peripheralId;
            }
            return;
        }
    }
    m_devices.push_back(std::make_shared<DeviceInfo>(info));
    m_claimer.onDeviceChanged(info);
    if (sort)
        sortDevices();
}

// The order decides which device candidateRule takes first: with speakerphones on cards 3 and 1,
// the one on card 1 wins whatever the order of arrival.
void DeviceSelector::sortDevices()
{
    std::stable_sort(m_devices.begin(), m_devices.end(), [](const auto& a, const auto& b) {
        if (a->cardIndex != b->cardIndex)
            return a->cardIndex < b->cardIndex;
        if (a->deviceIndex != b->deviceIndex)
            return a->deviceIndex < b->deviceIndex;
        return a->name < b->name;
    });
}

// Keeps the state being left, so that entered is true once in the new one. Clearing m_mayIdle
// makes run go on without its pause.
void DeviceSelector::setState(State s)
{
    m_previousState = m_state;
    m_state = s;
    m_mayIdle = false;
}

// Each state function calls this once per step, because a second call would already return false.
bool DeviceSelector::entered()
{
    const bool first = m_state != m_previousState;
    m_previousState = m_state;
    return first;
}

// Also stamps m_lastStreamActiveMs while a stream is active, and stepActiveRoomdock measures
// silence from that stamp.
bool DeviceSelector::anyStreamActive()
{
    const bool active = m_voiceStreamActive || m_contentStreamActive || m_microphoneStreamActive;
    if (active != m_streamActiveLogged) {
        logFormatted("DeviceSelector : Stream status became %s", active ? "active" : "inactive");
        m_streamActiveLogged = active;
    }
    if (active)
        m_lastStreamActiveMs = int64_t(m_clock());
    return active;
}

bool DeviceSelector::contentOnly() const
{
    return m_contentStreamActive && !m_voiceStreamActive && !m_microphoneStreamActive;
}

// Gathers the possible pairs: first the speakerphones outside roomdockUsbIds, each serving as
// speaker and microphone, then the pairs from that list. An active pair that is still possible is
// kept, so a newly added device doesn't interrupt it; otherwise the first candidate wins. No
// candidate gives a default pair.
DeviceInitInfo DeviceSelector::candidateRule()
{
    if (m_devices.empty())
        return DeviceInitInfo();
    const std::vector<uint32_t> ids = roomdockUsbIds();
    const auto idOf = [](const DeviceInfo& d) { return packUsbId(d.vendorId, d.productId); };
    std::vector<DeviceInitInfo> candidates;
    for (const auto& device : m_devices) {
        if (device->type != kDeviceSpeakerphone)
            continue;
        if (std::find(ids.begin(), ids.end(), idOf(*device)) != ids.end())
            continue;
        candidates.emplace_back(device, device);
    }
    // The ids alternate between speaker and microphone: k = 0 pairs ids[0] with ids[1], k = 2
    // pairs ids[2] with ids[3]. The bound leaves out an unpaired last id. Both devices must be
    // present for a candidate.
    for (size_t k = 0; k + 1 < ids.size(); k += 2) {
        std::shared_ptr<DeviceInfo> speaker;
        std::shared_ptr<DeviceInfo> microphone;
        for (const auto& device : m_devices) {
            if (!speaker && idOf(*device) == ids[k])
                speaker = device;
            if (!microphone && idOf(*device) == ids[k + 1])
                microphone = device;
        }
        if (speaker && microphone)
            candidates.emplace_back(speaker, microphone);
    }
    if (candidates.empty())
        return DeviceInitInfo();
    for (const DeviceInitInfo& c : candidates)
        if (c == m_active)
            return m_active;
    return candidates.front();
}

// A new valid candidate counts as not yet opened, so stepInit claims it even without a stream, and
// its change is announced after it has opened. When the candidate is gone, the change is announced
// here and the HID descriptor is emptied.
void DeviceSelector::refreshCandidate()
{
    DeviceInitInfo result = candidateRule();
    if (result == m_candidate)
        return;
    m_candidate = result;
    if (result.isValid()) {
        m_candidateOpened = false;
    } else {
        callDeviceChanged();
        m_model.setModelValue(kModelParameterHidReportDescriptor, std::vector<uint8_t>());
    }
}

// Callers pass 0 from Suspended, 1 from Init, 2 from ActiveFallback and 3 from ActiveRoomdock; the
// opening and closing states publish nothing.
void DeviceSelector::publishState(int32_t code) { m_model.setModelValue(kModelParameterAudioState, audioStateToString(code)); }

void DeviceSelector::sendInitDevice(const DeviceInitInfo& pair)
{
    // Both flags are cleared before the signal goes out, so an earlier answer or an error of the
    // previous device isn't taken for a reaction to this request. The callers send a default pair
    // to have the device closed.
    m_initResultReceived = false;
    m_runtimeErrorPending = false;
    // Writes through the pair's pointers, so the period count also reaches the DeviceInfo objects
    // behind them.
    pair.speaker()->numPeriods = m_numPeriods;
    pair.microphone()->numPeriods = m_numPeriods;
    m_initSentMs = int64_t(m_clock());
    m_model.emitModelSignal(kModelSignalInitAudioDevice, pair.toString());
}

void DeviceSelector::sendHidInitDevice(const DeviceInitInfo& pair)
{
    m_hidInitResultReceived = false;
    m_hidInitSentMs = int64_t(m_clock());
    m_model.emitModelSignal(kModelSignalInitHidDevice, pair.microphone()->toString());
}

// An engine that cannot answer (its device loop gone) must not hold the selector for ever:
// an answer missing for more than 10000 ms counts as a failed one.
void DeviceSelector::checkAnswerTimeout()
{
    const int64_t now = int64_t(m_clock());
    // A sent time of -1 means no request was made. With the limit of 10000 and a request at 1000,
    // 11000 is still in time and 11001 is late; a clock before the sent time counts as late as
    // well.
    const auto late = [&](int64_t sent) { return sent != -1 && (now - sent > int64_t(c_answerTimeoutMs) || now < sent); };
    bool logged = false;
    if (!m_initResultReceived && late(m_initSentMs)) {
        m_initResultReceived = true;
        m_initResultOk = false;
        logged = true;
    }
    if (!m_hidInitResultReceived && late(m_hidInitSentMs)) {
        m_hidInitResultReceived = true;
        logged = true;
    }
    if (logged)
        logMessage("DeviceSelector : No answer from the engine.");
}

// ---- thread ----

void DeviceSelector::run()
{
    zkt::frameworks::concurrency::setThreadName(nullptr, "BunitaDevSelec");
    ScopedThreadRegistrar registrar;
    std::unique_lock<std::recursive_mutex> held(m_lock);
    try {
        for (;;) {
            // Stays true if neither state machine changes state in this pass; just then does the
            // thread pause.
            m_mayIdle = true;
            {
                // Commands run before step, so an engine answer or stream change that has arrived
                // is seen in the same pass.
                std::lock_guard<std::recursive_mutex> commands(m_commandLock);
                for (auto& command : m_commands)
                    command();
                m_commands.clear();
            }
            // False comes from stepSuspended alone, once termination is requested.
            if (!step())
                break;
            if (!m_claimer.step())
                m_mayIdle = false;
            if (m_mayIdle) {
                // The pause is where other threads get m_lock; while transitions follow one
                // another, they wait.
                held.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                held.lock();
            }
        }
        logMessage("DeviceSelector : Termination requested.");
    } catch (const std::exception& e) {
        // An exception ends the thread for good; the owner learns of it through getFatalError.
        logFormatted("DeviceSelector : Exception caught : %s", e.what());
        std::lock_guard<std::mutex> lock(m_exceptionLock);
        m_exceptionText = e.what();
        m_exceptionCaught = true;
    }
}

bool DeviceSelector::step()
{
    const int32_t claimState = m_claimer.getState();
    if (m_loggedState != m_state || m_loggedClaimState != claimState) {
        logFormatted("DeviceSelector : State: %s, ClaimState: %s", stateName(m_state),
                     DeviceClaimer::stateName(claimState));
        m_loggedState = m_state;
        m_loggedClaimState = claimState;
    }
    // Read once per pass, so a whole step works with one value. A model value that isn't a bool
    // throws std::bad_any_cast, which run catches and which ends the thread.
    m_suspended = std::any_cast<bool>(m_model.getModelValue(kModelParameterSuspendState));
    checkAnswerTimeout();
    switch (m_state) {
    case Init: stepInit(); break;
    case OpenFallback: stepOpenFallback(); break;
    case ActiveFallback: stepActiveFallback(); break;
    case CloseFallback: stepCloseFallback(); break;
    case OpenRoomdock: stepOpenRoomdock(); break;
    case ActiveRoomdock: stepActiveRoomdock(); break;
    case CloseRoomdock: stepCloseRoomdock(); break;
    case Suspended: return stepSuspended();
    default: break;
    }
    return true;
}

void DeviceSelector::stepInit()
{
    // After a failure or on suspend there is nothing to open. release(false) just sets the request
    // and doesn't hold up this step.
    if (m_openFailed || m_suspended) {
        setState(Suspended);
        m_claimer.release(false);
        return;
    }
    if (entered()) {
        publishState(1);
        m_claimer.reset();
    }
    refreshCandidate();
    if (m_candidate.isValid() && !(m_flexibleMeetingRoom && contentOnly())) {
        // A candidate that has been opened before is claimed again when a stream needs it; until
        // then its interfaces are handed back. One not opened yet skips this branch and is claimed
        // at once.
        if (!anyStreamActive() && m_candidateOpened) {
            if (m_claimer.isActive()) {
                m_claimer.release(true);
                m_claimer.reset();
            }
        } else if (!m_claimer.inProgress()) {
            // Also reached after a claim timed out, since Done isn't in progress, so the claim is
            // attempted again.
            m_claimer.claim(m_candidate);
            if (!m_candidateOpened)
                logMessage("DeviceSelector : Initial Claim");
        } else if (m_claimer.isGranted()) {
            setState(OpenRoomdock);
            m_active = m_candidate;
        }
        return;
    }
    // Reached without a candidate, or with one that flexible meeting room mode leaves alone
    // because content is the sole active stream.
    if (anyStreamActive() && !m_fallbackDeviceName.empty())
        setState(OpenFallback);
}

void DeviceSelector::stepOpenFallback()
{
    if (entered()) {
        if (m_fallbackDeviceName.empty()) {
            setState(Init);
            return;
        }
        auto device = std::make_shared<DeviceInfo>();
        device->type = kDeviceSpeaker;
        device->name = m_fallbackDeviceName;
        // The fallback plays only: the microphone side is a default DeviceInfo, and the speaker is
        // designated by name.
        DeviceInitInfo pair(device, std::make_shared<DeviceInfo>());
        device->periodSize = 1024;
        m_openedFallbackName = m_fallbackDeviceName;
        logFormatted("DeviceSelector : Opening \"%s\" for fallback usage.", m_fallbackDeviceName.c_str());
        sendInitDevice(pair);
    }
    if (m_initResultReceived) {
        if (m_initResultOk) {
            setState(ActiveFallback);
        } else {
            // Sends the machine from Init to Suspended, so the same failing name isn't tried over
            // and over. A device event or a new fallback name clears the mark.
            m_openFailed = true;
            m_openedFallbackName.clear();
            setState(Init);
            logMessage("DeviceSelector : Failed opening audio device");
        }
    }
}

void DeviceSelector::stepActiveFallback()
{
    if (entered())
        publishState(2);
    refreshCandidate();
    // Normally any valid candidate ends the fallback. In flexible meeting room mode a candidate is
    // ignored, and the fallback ends when voice or microphone joins the content stream.
    const bool leave = m_flexibleMeetingRoom ? !contentOnly() : m_candidate.isValid();
    if (anyStreamActive() && !leave && !m_openFailed && !m_suspended && m_fallbackDeviceName == m_openedFallbackName) {
        // Goes straight back to OpenFallback, whose entry sends the same device again.
        if (m_runtimeErrorPending) {
            setState(OpenFallback);
            m_runtimeErrorPending = false;
            logMessage("DeviceSelector : Audio I/O issue occurred - trying to reopen audio device.");
        }
        return;
    }
    logMessage("DeviceSelector : Leaving fallback state");
    setState(CloseFallback);
}

void DeviceSelector::stepCloseFallback()
{
    if (entered())
        sendInitDevice(DeviceInitInfo());
    // Success or failure doesn't matter for closing, and checkAnswerTimeout supplies an answer if
    // the engine stays silent.
    if (m_initResultReceived) {
        setState(Init);
        m_openedFallbackName.clear();
    }
}

void DeviceSelector::stepOpenRoomdock()
{
    if (entered()) {
        // The grant can be lost between Init and this step, for example when removeDevice resets
        // the claimer.
        if (m_claimer.isGranted()) {
            logFormatted("DeviceSelector : Opening card %s for roomdock usage.", m_active.cardText().c_str());
            sendInitDevice(m_active);
            sendHidInitDevice(m_active);
        } else {
            setState(Init);
            return;
        }
    }
    // Waits for both answers, but the audio result alone decides.
    if (m_initResultReceived && m_hidInitResultReceived) {
        if (m_initResultOk) {
            setState(ActiveRoomdock);
            // Announced on the first successful opening of a candidate, not when it is reopened
            // after a silence.
            if (!m_candidateOpened)
                callDeviceChanged();
            m_candidateOpened = true;
            DeviceInfo& speaker = *m_active.speaker();
            // Set after the init request went out, so the first opening still carried false and
            // later ones carry true. The validity check covers a pair that was removed while the
            // answer was pending.
            if (speaker.isValid() && !speaker.volumeInitialized) {
                speaker.volumeInitialized = true;
                logFormatted("[%s] was initialized. Volume won't be set anymore", speaker.toLogString().c_str());
            }
        } else {
            // Unlike a failed fallback, this leaves m_openFailed clear, so Init claims the
            // candidate again.
            setState(CloseRoomdock);
            logMessage("DeviceSelector : Failed opening audio device");
        }
    }
}

void DeviceSelector::stepActiveRoomdock()
{
    if (entered()) {
        publishState(3);
        // Starts the silence period at entry, so a pair opened without a stream isn't closed at
        // once.
        m_lastStreamActiveMs = int64_t(m_clock());
    }
    if (m_runtimeErrorPending) {
        logMessage("DeviceSelector : Audio I/O occurred - trying to reopen audio device.");
        // Closes the device and reopens it in the next step; the claims are kept throughout.
        setState(OpenRoomdock);
        m_runtimeErrorPending = false;
        sendInitDevice(DeviceInitInfo());
        return;
    }
    // Called for its time stamp; the result isn't needed.
    anyStreamActive();
    const int64_t now = int64_t(m_clock());
    // Short gaps between streams keep the device open: with the last activity at 5000, 7000 still
    // counts as active and 7001 as quiet. A clock that ran backwards counts as quiet.
    const bool quiet = m_lastStreamActiveMs == -1 || now - m_lastStreamActiveMs < 0 || now - m_lastStreamActiveMs > 2000;
    const char* reason = nullptr;
    if (m_openFailed)
        reason = "DeviceSelector : Closing roomdock cause of error.";
    else if (m_suspended)
        reason = "DeviceSelector : Closing roomdock cause of suspend.";
    else if (!m_active.isValid())
        reason = "DeviceSelector : Closing roomdock cause active device was removed.";
    else if (quiet || (m_flexibleMeetingRoom && contentOnly()))
        reason = "DeviceSelector : Closing roomdock cause of inactive stream.";
    if (reason) {
        logMessage(reason);
        setState(CloseRoomdock);
    }
}

void DeviceSelector::stepCloseRoomdock()
{
    if (entered()) {
        sendInitDevice(DeviceInitInfo());
        sendHidInitDevice(DeviceInitInfo());
    }
    // The interfaces go back to the host after the engine has answered both close requests, or the
    // answers timed out.
    if (m_initResultReceived && m_hidInitResultReceived)
        m_claimer.release(false);
    // The release is carried out by the claimer's own steps, so Init is entered in a later pass.
    if (!m_claimer.inProgress()) {
        m_claimer.reset();
        setState(Init);
    }
}

bool DeviceSelector::stepSuspended()
{
    if (entered())
        publishState(0);
    if (!m_suspended && !m_openFailed)
        setState(Init);
    // The one place where m_terminate ends the loop; stopLocked sets the suspend parameter so that
    // the machine comes here.
    return !m_terminate;
}

} // namespace bunita::peripheral
