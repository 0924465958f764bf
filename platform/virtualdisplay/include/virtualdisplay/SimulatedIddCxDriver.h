#pragma once

#include "virtualdisplay/ControlDevice.h"
#include "virtualdisplay/Direct3D.h"

#include <waitable/Waitable.h>

#include <array>
#include <deque>
#include <map>
#include <mutex>

// A scriptable indirect-display driver behind "\\.\v3IDUIndirectCtrlReflexia". It plugs monitors
// (on X11, optionally, as RandR monitors "VIRTUAL-<index>" right of the others in the description's
// mode 0), hands out a swap-chain-changed event per monitor, queues the swap-chain events and the
// frames a test publishes, and records every request it received.
namespace platform::virtualdisplay {

class SimulatedIddCxDriver : public Driver, public std::enable_shared_from_this<SimulatedIddCxDriver> {
public:
    static constexpr const char* kPath = "\\\\.\\v3IDUIndirectCtrlReflexia";
    static constexpr const char* kInterfaceClass = "{017F0AC2-A4DE-4694-ABAD-ACC3E0A159D3}";
    static constexpr const char* kInterfacePath = "\\\\?\\ROOT#DISPLAY#0000#{017f0ac2-a4de-4694-abad-acc3e0a159d3}";

    struct Options {
        bool randr = false;           // plug RandR monitors on $DISPLAY
        Luid adapter{0x5a11, 0};      // the adapter of the swap chains
        bool fillReplyOnExists = true; // a plug of a plugged index answers 183 with (false: without) the reply
    };
    explicit SimulatedIddCxDriver(Options options);
    SimulatedIddCxDriver() : SimulatedIddCxDriver(Options{}) {}
    ~SimulatedIddCxDriver() override;

    // Serves the path, lists its interface device (started) and its adapter; uninstall undoes that.
    void install();
    void uninstall();

    uint32_t ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                       uint32_t& returned) override;
    void opened(uint64_t handle) override;
    void closed(uint64_t handle) override;
    // The driver is about to go: every open handle's registrations get a query-remove notice.
    void requestRemoval();

    using Request = RecordedRequest;
    std::vector<Request> requests() const;
    std::vector<uint32_t> pluggedIndexes() const;
    // The plug record of a plugged monitor as it was sent.
    std::vector<uint8_t> plugRecord(uint32_t monitorIndex) const;
    uint32_t registeredProcess() const;

    // Queues swap-chain events (0 assigned, 1 unassigned) and signals the monitor's event once.
    bool queueSwapChainEvents(uint32_t monitorIndex, const std::vector<uint32_t>& types);
    // A new frame of the monitor's swap chain (needs a subscription): a shared texture of the pixels
    // with its dirty rectangle (left, top, right, bottom).
    bool publishFrame(uint32_t monitorIndex, int width, int height, const uint8_t* bgra, int pitch,
                      const int32_t rect[4]);
    // Makes every later request with this code fail with `error` (0: stop failing).
    void failRequest(uint32_t code, uint32_t error);

private:
    struct Monitor {
        std::vector<uint8_t> record;
        int width = 0, height = 0;
        std::shared_ptr<waitable::Event> swapChainChanged;
        std::deque<uint32_t> swapChainEvents;
        std::shared_ptr<waitable::Event> frameAvailable;
        std::deque<std::pair<uint64_t, std::array<int32_t, 4>>> frames;
        bool randr = false;
    };
    uint32_t plug(const void* in, uint32_t inSize, void* out, uint32_t outSize, uint32_t& returned);
    uint32_t unplug(uint32_t index);

    Options m_options;
    mutable std::mutex m_mutex;
    std::map<uint32_t, Monitor> m_monitors;
    std::vector<Request> m_requests;
    std::map<uint32_t, uint32_t> m_failures;
    uint32_t m_process = 0;
    std::vector<uint64_t> m_openHandles;
};

} // namespace platform::virtualdisplay
