#include <bunita/src/bunita_factory.h>

#include <bunita/src/bunita.h>
#include <bunita/src/connection/bunita_connection.h>
#include <bunita/src/connection/connection_handler.h>
#include <bunita/src/connection/dtls_server.h>
#include <bunita/src/peripheral/device_selector.h>
#include <bunita/src/processing/audio_system_abstraction.h>

#include <zkt/libbase/environment_variable.h>
#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/thread_id.h>
#include <zkt/libconcurrency/thread_priority.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace bunita {

namespace {

class MainTaskLoop : public zkt::frameworks::concurrency::TaskLoop {
public:
    using TaskLoop::TaskLoop;
    ~MainTaskLoop() override = default;
};

bool readVariable(const char* name, std::string& value)
{
    zkt::frameworks::base::EnvironmentVariable variable(name);
    return variable.get(value);
}

uint16_t numberOfPeriods()
{
    const char* name = "BUNITA_NUM_PERIODS_ALSA";
    std::string text;
    if (!readVariable(name, text)) {
        logFormatted("Audio num. periods(%s) was not set, using %d", name, 2);
        return 2;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        logFormatted("Audio num. periods(%s) was malformed: %s, using %d", name, text.c_str(), 2);
        return 2;
    }
    const uint16_t periods = uint16_t(uint32_t(int32_t(value)) & 0xFFFFu);
    logFormatted("Audio num. periods(%s) was set to %d", name, int(periods));
    return periods;
}

std::shared_ptr<AudioSystemAbstraction> makeAudioSystem(const BunitaFactoryConfig& config)
{
    bool dummy = false;
    bool speakerphone = false;
    switch (config.dummyAudioSystemType) {
    case 0: {
        std::string type;
        if (readVariable("BUNITA_DUMMY_AUDIO_SYSTEM_TYPE", type)) {
            if (type == "SPEAKERPHONE")
                speakerphone = true;
            else if (type != "SPEAKER")
                throw std::runtime_error("Unkown BUNITA_DUMMY_AUDIO_SYSTEM_TYPE!");
            dummy = true;
        }
        break;
    }
    case 1:
        dummy = true;
        speakerphone = true;
        break;
    case 2: dummy = true; break;
    default: throw std::runtime_error("Unkown BUNITA_DUMMY_AUDIO_SYSTEM_TYPE!");
    }
    std::string recording;
    if (dummy) {
        recording = config.dummyRecordingPath;
        std::string fromEnvironment;
        if (readVariable("BUNITA_DUMMY_REC_OUTPUT", fromEnvironment))
            recording = fromEnvironment;
    }
    return std::make_shared<AudioSystemAbstraction>(dummy, speakerphone, config.dummyCardNumbers, recording);
}

void watchdogLoop(BunitaFactoryState& state)
{
    zkt::frameworks::concurrency::setThreadName(nullptr, "BunitaWatchdog");
    const uint32_t self = zkt::frameworks::concurrency::currentThreadId();
    try {
        getLogger().registerThread(self);
    } catch (const std::exception&) {
    }
    peripheral::DeviceSelector* selector = state.deviceSelector.get();
    connection::ConnectionHandler* handler = state.connectionHandler.get();
    zkt::frameworks::concurrency::TaskLoop* mainLoop = state.mainTaskLoop.get();
    connection::DtlsServer* server = state.dtlsServer.get();
    std::string text;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(state.watchdogMutex);
            if (!state.watchdogRunning)
                break;
        }
        runWatchdogChecks(selector, handler, mainLoop, server, text);
        std::unique_lock<std::mutex> lock(state.watchdogMutex);
        if (state.watchdogRunning)
            state.watchdogWakeup.wait_for(lock, std::chrono::milliseconds(5000));
    }
    try {
        getLogger().unregisterThread(self);
    } catch (const zkt::frameworks::base::RuntimeError&) {
    } catch (const std::exception&) {
    }
}

void stopSequence(BunitaFactoryState& state)
{
    if (!state.started)
        return;
    {
        std::lock_guard<std::mutex> lock(state.watchdogMutex);
        state.watchdogRunning = false;
        state.watchdogWakeup.notify_one();
    }
    if (state.watchdogThread && state.watchdogThread->joinable())
        state.watchdogThread->join();
    state.watchdogThread.reset();
    state.deviceSelector.reset();
    state.dtlsServer.reset();
    state.connectionHandler.reset();
    state.connection.reset();
    if (state.bunita) {
        state.bunita.reset();
        state.audioSystem.reset();
    }
    state.mainTaskLoop.reset();
    state.loggingLoop.reset();
    state.started = false;
}

void startSequence(BunitaFactoryState& state, const BunitaFactoryConfig& config)
{
    using zkt::frameworks::concurrency::TaskFunction;
    using zkt::frameworks::concurrency::ThreadPriority;
    state.started = true;
    state.logger = std::make_unique<generic::Logger>();
    internal::publishFactoryState(&state);
    state.logger->registerThread(zkt::frameworks::concurrency::currentThreadId());
    state.mainTaskLoop = std::make_unique<MainTaskLoop>(50, "BunitaTaskLoop", ThreadPriority::NON_RT);
    state.loggingLoop = std::make_unique<zkt::frameworks::concurrency::TaskLoop>(50, "BunitaLoggingLoop", ThreadPriority::NON_RT);
    BunitaFactoryState* statePointer = &state;
    state.loggingLoop->addTask(std::make_shared<TaskFunction>(
        [statePointer] {
            statePointer->logTaskRegistrar.registerCurrentThread();
            getLogger().processMessages();
        },
        "LogTask"));
    {
        std::lock_guard<std::recursive_mutex> lock(state.modelMutex);
        state.dataModel = std::make_shared<model::BunitaDataModel>();
    }
    state.audioSystem = makeAudioSystem(config);
    state.bunita = std::make_shared<Bunita>(state.audioSystem);
    const uint16_t periods = numberOfPeriods();
    state.deviceSelector = std::make_shared<peripheral::DeviceSelector>(*state.bunita, periods);
    state.connection = std::make_shared<connection::BunitaConnection>();
    state.connectionHandler = std::make_shared<connection::ConnectionHandler>(
        static_cast<BunitaStreamInterface&>(*state.bunita), *state.connection);

    std::string certificate, key, ca, store;
    const bool haveCertificate = readVariable("BUNITA_DTLS_CERT_FILE", certificate);
    const bool haveKey = readVariable("BUNITA_DTLS_KEY_FILE", key);
    readVariable("BUNITA_DTLS_CA_FILE", ca);
    readVariable("BUNITA_DTLS_ADDITIONAL_CA_STORE", store);
    if (haveCertificate && haveKey) {
        // Without a CA any client could play into the speaker, hear the room's microphone and
        // drive the HID reports: the server runs only when peers are verified.
        if (ca.empty()) {
            logFormatted("%s", "DTLS DISABLED (NO CA FILE)!");
        } else {
            logFormatted("%s", "DTLS ENABLED (CA VERIFICATION ENABLED)!");
            connection::DtlsConfig dtls;
            dtls.port = uint16_t(uint32_t(config.dtlsPort) & 0xFFFFu);
            dtls.certificateFile = certificate;
            dtls.privateKeyFile = key;
            dtls.caFile = ca;
            dtls.additionalCaStore = store;
            std::weak_ptr<connection::ConnectionHandler> handler = state.connectionHandler;
            state.dtlsServer = std::make_shared<connection::DtlsServer>(
                dtls, [handler](std::shared_ptr<connection::Connection> accepted) {
                    if (auto target = handler.lock())
                        target->addConnection(std::make_shared<connection::ConnectionWrapper>(std::move(accepted)));
                });
        }
    }
    {
        std::lock_guard<std::mutex> lock(state.watchdogMutex);
        state.watchdogRunning = true;
    }
    state.watchdogThread = std::make_unique<std::thread>([statePointer] { watchdogLoop(*statePointer); });
}

std::mutex g_factoryMutex;
bool g_factoryExists = false;

} // namespace

void runWatchdogChecks(peripheral::DeviceSelector* selector, connection::ConnectionHandler* handler,
                       zkt::frameworks::concurrency::TaskLoop* mainLoop, connection::DtlsServer* server,
                       std::string& text)
{
    if (selector && selector->getFatalError(text))
        logFormatted("Watchdog: %s : %s", peripheral::DeviceSelector::name().c_str(), text.c_str());
    if (handler && handler->getFatalError(text))
        logFormatted("Watchdog: %s : %s", connection::ConnectionHandler::name().c_str(), text.c_str());
    if (mainLoop && mainLoop->getFatalError(text))
        logFormatted("Watchdog: %s : %s", "MainTaskLoop", text.c_str());
    if (server && server->getFatalError(text))
        logFormatted("Watchdog: %s : %s", connection::DtlsServer::name().c_str(), text.c_str());
}

BunitaFactory::BunitaFactory(BunitaFactoryConfig config)
{
    {
        std::lock_guard<std::mutex> lock(g_factoryMutex);
        bool published = true;
        try {
            internal::factoryState();
        } catch (const std::runtime_error&) {
            published = false;
        }
        if (g_factoryExists || published)
            throw std::runtime_error("Bunita Factory is already initialized!");
        g_factoryExists = true;
    }
    m_state = std::make_unique<BunitaFactoryState>();
    try {
        startSequence(*m_state, config);
    } catch (...) {
        stopSequence(*m_state);
        internal::withdrawFactoryState();
        m_state.reset();
        std::lock_guard<std::mutex> lock(g_factoryMutex);
        g_factoryExists = false;
        throw;
    }
}

BunitaFactory::~BunitaFactory()
{
    std::unique_ptr<BunitaFactoryState> state = std::move(m_state);
    if (state) {
        stopSequence(*state);
        state.reset();
        internal::withdrawFactoryState();
    }
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    g_factoryExists = false;
}

} // namespace bunita
