#pragma once

#include <bunita/src/generic/log.h>
#include <bunita/src/generic/logger.h>
#include <bunita/src/model/bunita_data_model.h>

#include <zkt/libconcurrency/task_loop.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace bunita {

class Bunita;
class AudioSystemAbstraction;
class BunitaInternalModelInterface;
class BunitaConnectionInterface;
class BunitaPeripheralInterface;
namespace peripheral {
class DeviceSelector;
}
namespace connection {
class BunitaConnection;
class ConnectionHandler;
class DtlsServer;
} // namespace connection

// Everything one running engine shares; one per process, published by the engine factory (or
// in part by a test fixture) before its components are built and withdrawn after they are gone.
// Members are destroyed in the reverse of their order. Components whose classes come later are
// held in shared pointers so the record can be destroyed where their types are incomplete.
struct BunitaFactoryState {
    std::unique_ptr<generic::Logger> logger;
    std::unique_ptr<zkt::frameworks::concurrency::TaskLoop> mainTaskLoop;
    std::unique_ptr<zkt::frameworks::concurrency::TaskLoop> loggingLoop;
    ThreadRegistrar logTaskRegistrar;
    std::shared_ptr<Bunita> bunita;
    std::shared_ptr<model::BunitaDataModel> dataModel;
    std::recursive_mutex modelMutex;
    std::shared_ptr<peripheral::DeviceSelector> deviceSelector;
    std::shared_ptr<connection::BunitaConnection> connection;
    std::shared_ptr<connection::DtlsServer> dtlsServer;
    std::shared_ptr<connection::ConnectionHandler> connectionHandler;
    std::shared_ptr<AudioSystemAbstraction> audioSystem;
    std::unique_ptr<std::thread> watchdogThread;
    bool watchdogRunning = false;
    std::mutex watchdogMutex;
    std::condition_variable watchdogWakeup;
    bool started = false;
};

struct BunitaFactoryConfig {
    int32_t dtlsPort = 0; // its low 16 bits
    // 0: BUNITA_DUMMY_AUDIO_SYSTEM_TYPE decides ("SPEAKERPHONE", "SPEAKER", unset: no devices);
    // 1: dummy speakerphone; 2: dummy speaker.
    int32_t dummyAudioSystemType = 0;
    std::string dummyRecordingPath;
    std::set<int32_t> dummyCardNumbers;
};

// Builds, runs and tears down the whole engine; one per process. Construction publishes the
// factory state, builds every component and starts the main task loop "BunitaTaskLoop", the
// logging loop and the watchdog "BunitaWatchdog"; destruction stops and destroys them in order.
class BunitaFactory {
public:
    // std::runtime_error "Bunita Factory is already initialized!" while another one exists.
    explicit BunitaFactory(BunitaFactoryConfig config);
    ~BunitaFactory();
    BunitaFactory(const BunitaFactory&) = delete;
    BunitaFactory& operator=(const BunitaFactory&) = delete;

    // Runs function with the data model under the (recursive) model lock.
    static void accessDataModel(const std::function<void(model::BunitaDataModel&)>& function);
    static std::shared_ptr<Bunita> getBunita();
    static zkt::frameworks::concurrency::TaskLoop& getMainTaskLoop();
    static BunitaInternalModelInterface& getInternalModelInterface();
    static BunitaConnectionInterface& getConnectionInterface();
    static BunitaPeripheralInterface& getPeripheralInterface();
    static std::vector<std::string> getAudioDeviceDescriptions();

private:
    std::unique_ptr<BunitaFactoryState> m_state;
};

// One watchdog pass: logs "Watchdog: <component> : <text>" for every present component that
// reports a fatal error.
void runWatchdogChecks(peripheral::DeviceSelector* selector, connection::ConnectionHandler* handler,
                       zkt::frameworks::concurrency::TaskLoop* mainLoop, connection::DtlsServer* server,
                       std::string& text);

namespace internal {
// Makes state the process-wide factory state (its logger the engine logger); the caller keeps
// ownership and withdraws it before destroying it.
void publishFactoryState(BunitaFactoryState* state);
void withdrawFactoryState();
// The published state; raises "Bunita Factory not initialized!" without one.
BunitaFactoryState& factoryState();
} // namespace internal

} // namespace bunita
