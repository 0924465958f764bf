#pragma once

// A Button in the test's own process: a second message core context whose answering handlers play
// the Button's side (level 2 granted to the client), wired back to back with a facade. It can
// speak an older protocol version (rewriting its headers and cutting its manufacturing record to
// that version's length), stay silent, answer pairing parameters in shuffled order and keep what
// files it receives.
#include "bg4ctl/ButtonGen4DeviceSync.h"
#include "bg4ctl/core.h"
#include "bg4ctl/file.h"
#include "bg4ctl/getters.h"
#include "bg4ctl/notifications.h"
#include "bg4ctl/setters.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace buttongen4peer {

class InProcessButton {
public:
    InProcessButton();
    ~InProcessButton();

    // Connects this Button and the facade both ways.
    void attach(bg4ctl::ButtonGen4DeviceSync& facade);
    // Stops passing bytes to the facade (before the facade goes away).
    void detach();

    // What the Button knows.
    std::atomic<uint32_t> version{0x00010006};
    std::atomic<bool> silent{false};
    std::atomic<int> swallowed{0}; // messages a silent Button dropped
    std::atomic<uint32_t> ledState{3};
    std::atomic<uint8_t> paired{1};
    bool answerManufacturingInfoV2 = true;
    bool answerCertificateV2 = true;
    std::string buttonType = "1 GEN4.0";
    std::string connectionEntry4;                     // connection information entry 4 when not empty
    std::map<std::string, std::string> pairingValues; // a name missing: status 4
    std::map<std::string, uint32_t> pairingStatus;    // a name with another status
    std::vector<uint8_t> fileToPush;                  // pushed in answer to get-file

    // What the Button saw.
    struct Seen {
        std::vector<uint32_t> getterTypes;
        std::vector<uint32_t> setterTypes;
        std::vector<std::pair<std::string, std::string>> pairingWrites; // name, value
        std::vector<uint8_t> pairingFlags;
        std::vector<uint32_t> clientStates;
        std::vector<uint32_t> peripheralKeys;
        std::vector<std::vector<uint8_t>> challenges;
        std::vector<uint32_t> fileCounters; // counter of every chunk and end
        std::vector<uint32_t> chunkSizes;
        std::vector<uint8_t> fileBytes;
        std::vector<uint32_t> endValues;
        std::vector<uint32_t> initCounters;
        std::vector<uint32_t> pushAnswers; // file reply statuses the client gave our pushed transfer
    };
    Seen seen();
    // Waits (20 s at most) until the predicate holds on what was seen.
    bool waitSeen(const std::function<bool(const Seen&)>& done);

    bg4ctl_context* context() { return context_; }
    bg4ctl_iodevice* device() { return device_; }

private:
    static int32_t toFacade(void* user, const uint8_t* bytes, uint32_t length);
    static void classZero(void* user, const uint8_t* payload, uint32_t length, const bg4ctl_messageContext* context);
    static void fileReplyTap(void* user, const uint8_t* payload, uint32_t length, const bg4ctl_messageContext* context);
    void registerHandlers();
    template <typename F>
    void record(F f)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            f(seen_);
        }
        changed_.notify_all();
    }

    bg4ctl_context* context_;
    bg4ctl_iodevice* device_;
    std::thread receiver_;
    std::thread sender_;
    std::mutex facadeMutex_;
    bg4ctl::ButtonGen4DeviceSync* facade_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    Seen seen_;
    std::vector<std::pair<uint32_t, std::string>> pendingPairing_; // counter, name
    std::thread pusher_;
};

} // namespace buttongen4peer
