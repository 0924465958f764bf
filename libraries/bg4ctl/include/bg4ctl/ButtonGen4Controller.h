/*
 * Turns a message core built on plain callbacks into an interface of std::function completions. An
 * operation puts its completion into a table of its own kind, and the static core callbacks, which
 * get the controller as user data, lead the reply back to that entry. Notifications have no
 * request behind them and are found by device instead. Outgoing files each have their own thread
 * and table entry, while there is a single slot for an incoming file. createButtonGen4Controller()
 * is the way to get a controller with its context and workers already running.
 */
#pragma once

// bg4ctl::ButtonGen4ControllerImpl: the asynchronous layer over the message core. It owns the
// core's context and its two workers, sends one request per operation and keeps its completion by
// packet counter until the reply comes, routes the Button's notifications to listeners per device,
// answers the Button's session-verification-key request and runs file transfers both ways.
// Completions, listeners and sinks run on the receive worker (a refused request completes at once
// on the caller's thread); none of them may destroy the controller.
#include "bg4ctl/CallbackTable.h"
#include "bg4ctl/KeyValueBlobHolder.h"
#include "bg4ctl/file.h"
#include "bg4ctl/getters.h"
#include "bg4ctl/notifications.h"
#include "bg4ctl/setters.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bg4ctl {

using bg4ctl_notification_logging_type_t = uint32_t;
using bg4ctl_notification_status_change_t = uint32_t;
using _bg4ctl_button_type = uint32_t;
using _bg4ctl_button_event = uint32_t;

// Because the core holds the controller's address as user data, the object has to stay where it
// was built and must outlive the last core callback.
class ButtonGen4ControllerImpl {
public:
    using Bytes = std::vector<uint8_t>;
    using ChallengeCompletion = std::function<void(bg4ctl_gettersStatus, Bytes)>;
    using CertificateCompletion = std::function<void(bg4ctl_gettersStatus, Bytes, void*)>;
    using DataSource = std::function<bool(const uint8_t** data, uint32_t maximum, uint32_t* count)>;
    using Sink = std::function<bool(const uint8_t* data, uint32_t length)>;
    using FileCompletion = std::function<void(bg4ctl_fileStatus)>;
    using GetterRequestHandler = std::function<bg4ctl_gettersStatus(const Bytes& request, Bytes& answer)>;

    // Takes over a context that exists already and two thread objects, which can only be moved in.
    // From here on the controller is responsible for ending all three.
    ButtonGen4ControllerImpl(bg4ctl_context* context, std::thread receiveThread, std::thread sendThread);
    // Both workers have to be finished and joined before the members are destroyed: a std::thread
    // that is still joinable at its destruction ends the process, and the workers use the tables
    // declared after them.
    ~ButtonGen4ControllerImpl();
    // With the copy operations deleted there is no implicit move either, so the address given to
    // the core cannot go stale through a copy or a return by value.
    ButtonGen4ControllerImpl(const ButtonGen4ControllerImpl&) = delete;
    ButtonGen4ControllerImpl& operator=(const ButtonGen4ControllerImpl&) = delete;

    bg4ctl_context* getContext() const { return context_; }
    // The value is a plain member without a lock, so it belongs to the set-up before other threads
    // use the controller. It affects deadlines computed afterwards; those already handed out keep
    // their time.
    void setReplyTimeout(std::chrono::milliseconds timeout) { replyTimeout_ = timeout; }
    // The steady clock keeps a change of the system time from shortening or stretching the wait.
    // With the default of 3000 ms, a request made at second 10 has its deadline at second 13.
    std::chrono::steady_clock::time_point replyDeadline() const
    {
        return std::chrono::steady_clock::now() + replyTimeout_;
    }
    // Completes every pending request with the connection-lost status and every outgoing transfer
    // with file status 8.
    void abortPendingRequests();

    // Getters. A request the core refuses completes at once: Fail, or InvalidPayload for a
    // challenge over its size.
    uint32_t getPairingParameter(bg4ctl_iodevice* device, const std::string& name,
                                 std::function<void(bg4ctl_gettersStatus, const bg4ctl_PairingConfiguration_t*, uint32_t)>
                                     completion);
    // The challenge is taken by value, so the caller's buffer may go away as soon as the call
    // returns. The same holds for the two calls below.
    void signHmacData(bg4ctl_iodevice* device, Bytes challenge, ChallengeCompletion completion);
    void signEcdsaData(bg4ctl_iodevice* device, Bytes challenge, ChallengeCompletion completion);
    void getSessionVerificationKey(bg4ctl_iodevice* device, Bytes challenge, ChallengeCompletion completion);
    // The user pointer is handed back as the completion's last argument and is not owned here.
    // What it points to must stay valid until the completion has run, which can also happen
    // through abortPendingRequests().
    void getCertificate(bg4ctl_iodevice* device, CertificateCompletion completion, void* user);
    // False, with nothing sent or stored, to a peer below version 1.6.
    bool getCertificateV2(bg4ctl_iodevice* device, CertificateCompletion completion, void* user);
    // The completion gets a bare pointer without ownership, so it should copy what it needs before
    // it returns. This applies to the other getters that deliver a pointer as well.
    void getManufacturingInfoV1(
        bg4ctl_iodevice* device,
        std::function<void(bg4ctl_gettersStatus, const bg4ctl_manufacturingInfo_V1_5_t*, uint32_t)> completion);
    void getLedState(bg4ctl_iodevice* device, std::function<void(bg4ctl_gettersStatus, bg4ctl_ledState)> completion);
    // The answer comes as a std::string of its own, so unlike the pointer results it can be kept
    // or moved on by the completion.
    void runDebugCommand(bg4ctl_iodevice* device, const std::string& command,
                         std::function<void(bg4ctl_gettersStatus, std::string)> completion);
    void isPaired(bg4ctl_iodevice* device, std::function<void(bg4ctl_gettersStatus, bool)> completion);
    void getButtonIP(bg4ctl_iodevice* device,
                     std::function<void(bg4ctl_gettersStatus, const bg4ctl_ipAddress_t*)> completion);
    void getManufacturingInfoV2(
        bg4ctl_iodevice* device,
        std::function<void(bg4ctl_gettersStatus, const bg4ctl_keyvalueblob_t*, uint32_t)> completion);
    void getRoomdockConfig(bg4ctl_iodevice* device,
                           std::function<void(bg4ctl_gettersStatus, const bg4ctl_keyvalueblob_t*)> completion);
    void getPeerTime(bg4ctl_iodevice* device, uint32_t value,
                     std::function<void(bg4ctl_gettersStatus, uint32_t, uint32_t)> completion);
    void getConnectionInfo(bg4ctl_iodevice* device,
                           std::function<void(bg4ctl_gettersStatus, const bg4ctl_keyvalueblob_t*)> completion);

    // Setters.
    void setClientState(bg4ctl_iodevice* device, bg4ctl_setClientState_t state,
                        std::function<void(bg4ctl_settersStatus)> completion);
    // The completion has a second number besides the status, so these requests need a table type
    // of their own and cannot go through setterTable().
    uint32_t setPairingConfig(bg4ctl_iodevice* device, const bg4ctl_PairingConfiguration_t* configuration, bool flag,
                              std::function<void(bg4ctl_settersStatus, uint32_t)> completion);
    void setPairingLock(bg4ctl_iodevice* device, std::function<void(bg4ctl_settersStatus)> completion);
    void setProductionTest(bg4ctl_iodevice* device, bg4ctl_ProductionTestType type, const uint8_t* data,
                           uint32_t length, std::function<void(bg4ctl_settersStatus, std::string)> completion);
    void setPKIBlob(bg4ctl_iodevice* device, const uint8_t* data, uint32_t length,
                    std::function<void(bg4ctl_settersStatus)> completion);
    void setRoomdockConfig(bg4ctl_iodevice* device, const RoomdockConfigBlob& blob,
                           std::function<void(bg4ctl_settersStatus)> completion);
    void clearDataAssetType(bg4ctl_iodevice* device, uint8_t assetType,
                            std::function<void(bg4ctl_settersStatus)> completion);
    void setManufacturingInfo(bg4ctl_iodevice* device, const ManufacturingInfoBlob& blob,
                              std::function<void(bg4ctl_settersStatus)> completion);
    void setPeripheralState(bg4ctl_iodevice* device, const PeripheralStateBlob& blob,
                            std::function<void(bg4ctl_settersStatus)> completion);

    // Listeners, one per device and kind (a second replaces the first).
    void setButtonEventListener(bg4ctl_iodevice* device,
                                std::function<void(_bg4ctl_button_type, _bg4ctl_button_event)> listener);
    void setLoggingListener(bg4ctl_iodevice* device,
                            std::function<void(bg4ctl_notification_logging_type_t, std::string)> listener);
    void setStatusChangeListener(bg4ctl_iodevice* device,
                                 std::function<void(bg4ctl_notification_status_change_t, bool)> listener);
    void setEventReportListener(bg4ctl_iodevice* device, std::function<void(const bg4ctl_keyvalueblob_t*)> listener);
    void setRoomdockStatusListener(bg4ctl_iodevice* device,
                                   std::function<void(const bg4ctl_keyvalueblob_t*)> listener);
    // The handler is not tied to a device: a single one serves the whole controller, and its
    // signature does not tell which device asked. It fills the answer and returns the status.
    void setGetterRequestHandler(GetterRequestHandler handler);

    // Files. sendFile's completion is called once: by the end reply, the init refusal, an abort or
    // at once when nothing could be sent.
    void sendFile(bg4ctl_iodevice* device, bg4ctl_fileType type, DataSource source, FileCompletion completion);
    // Installs the sink and completion for the file the Button will push; answers a ticket for
    // detachIncomingFile.
    uint64_t getFile(bg4ctl_iodevice* device, bg4ctl_fileType type, Sink sink, FileCompletion completion);
    // Removes the sink and completion of that getFile (if still installed); once it returns neither
    // is called again, and later chunks of the Button are answered 1.
    void detachIncomingFile(uint64_t ticket);

private:
    // Holds what one running sendFile() needs. The thread member makes the record movable but not
    // copyable, so it can enter and leave the table only by move.
    struct OutgoingTransfer {
        // A record must not be dropped while this thread is still joinable, since the destructor
        // of std::thread would then end the process. Joining it from the thread itself is not
        // possible either.
        std::thread thread;
        FileCompletion completion;
        bg4ctl_iodevice* device = nullptr;
        // The source lends a pointer to its own data instead of filling a buffer: it is told the
        // maximum it may offer and reports the actual number of bytes through count. The lent data
        // has to stay valid while the piece is being sent.
        DataSource source;
        // The flag is shared rather than embedded, so a sending thread with its own reference can
        // still read it after the record has been moved out of the table or destroyed.
        std::shared_ptr<std::atomic<bool>> aborted = std::make_shared<std::atomic<bool>>(false);
    };
    // Bundles the two things a new sending thread must know, as sendingThread() takes a single
    // pointer. The packet counter is the key type of outgoingTransfers_, so the transfer itself
    // need not be passed along.
    struct StartRecord {
        ButtonGen4ControllerImpl* controller;
        uint32_t packetCounter;
    };

    // The common path of the requests, a template because each kind has its own completion
    // signature and thus its own table type. The send step and the reaction to a refusal come in
    // as callables, which keeps the rule that a refused request completes at once in one place. It
    // is only declared here, so it can be instantiated only where its definition is visible.
    template <typename Table, typename Completion, typename Send, typename Refused>
    uint32_t request(Table& table, Completion completion, Send send, Refused refused);
    void challenge(uint32_t type, bg4ctl_iodevice* device, Bytes data, ChallengeCompletion completion);
    // The callbacks below are static because the core takes plain function pointers, which cannot
    // carry an object; the controller travels as user data instead.
    void registerWithCore();

    // Core callbacks (user data: the controller).
    static void onPairingParameter(void*, uint32_t, const bg4ctl_PairingConfiguration_t*, uint32_t);
    static void onChallenge(void*, uint32_t, const uint8_t*, uint32_t, uint32_t);
    static void onCertificate(void*, uint32_t, const uint8_t*, uint32_t, uint32_t);
    static void onManufacturingInfo(void*, uint32_t, const bg4ctl_manufacturingInfo_V1_5_t*, uint32_t, uint32_t);
    static void onLedState(void*, uint32_t, uint32_t, uint32_t);
    static void onDebugCommand(void*, uint32_t, const char*, uint32_t);
    static void onPaired(void*, uint32_t, uint8_t, uint32_t);
    static void onButtonIP(void*, uint32_t, const bg4ctl_ipAddress_t*, uint32_t);
    static void onManufacturingInfoV2(void*, uint32_t, const bg4ctl_keyvalueblob_t*, uint32_t, uint32_t);
    static void onRoomdockConfig(void*, uint32_t, const bg4ctl_keyvalueblob_t*, uint32_t);
    static void onPeerTime(void*, uint32_t, uint32_t, uint32_t, uint32_t);
    static void onConnectionInfo(void*, uint32_t, const bg4ctl_keyvalueblob_t*, uint32_t);
    // Serves the setters whose completion takes nothing but a status. Production test replies also
    // bring data and therefore have a callback of their own.
    static void onSetterStatus(void*, uint32_t, uint32_t);
    static void onProductionTest(void*, uint32_t, const uint8_t*, uint32_t, uint32_t);
    // Unlike the reply callbacks this one answers a question of the Button, so it returns a
    // status. Its result goes into memory provided by the core, while the handler works with a
    // vector.
    static uint32_t onSessionVerificationKeyRequest(void*, const uint8_t*, uint32_t, uint8_t*, uint32_t*, uint32_t);
    // Here and in the next four callbacks the device is passed along, as there is no request whose
    // packet counter could lead to the listener.
    static void onButtonEvent(void*, bg4ctl_iodevice*, uint32_t, uint32_t);
    static void onLogMessage(void*, bg4ctl_iodevice*, uint32_t, const char*);
    static void onStatusChange(void*, bg4ctl_iodevice*, uint32_t, bool);
    static void onEventReport(void*, bg4ctl_iodevice*, const bg4ctl_keyvalueblob_t*);
    static void onRoomdockStatus(void*, bg4ctl_iodevice*, const bg4ctl_keyvalueblob_t*);
    static void onInitReply(void*, uint32_t, uint32_t);
    static void onDataReply(void*, uint32_t, uint32_t);
    static void onEndReply(void*, uint32_t, uint32_t);
    static void onGetReply(void*, uint32_t);
    // In this and the next two callbacks the Button is the sender and the controller the receiver;
    // the returned number is the answer to the Button.
    static uint32_t onInitRequest(void*, uint32_t, const bg4ctl_fileTransferContext*);
    static uint32_t onDataRequest(void*, const uint8_t*, uint32_t, const bg4ctl_fileTransferContext*);
    static uint32_t onEndRequest(void*, uint32_t, const bg4ctl_fileTransferContext*);

    // Looks for the transfer by its packet counter. The end reply, a refused start and an abort
    // may compete for the same transfer, and its completion may be called by only one of them.
    void completeOutgoing(bg4ctl_fileStatus status, uint32_t packetCounter);
    void abortOutgoing();
    static void sendingThread(StartRecord* record);
    // Only tables with the plain status completion fit this return type, so setPairingConfig() and
    // setProductionTest() are not covered. The result is a pointer, which leaves room for a type
    // that has no such table.
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus)>>* setterTable(uint32_t type);

    bg4ctl_context* context_;
    // Members are destroyed in reverse order, so the tables and mutexes below are gone before the
    // thread objects are. Ending the workers must therefore happen in the destructor's body and
    // not be left to the members.
    std::thread receiveThread_;
    std::thread sendThread_;
    std::chrono::milliseconds replyTimeout_{3000};
    // The incoming-file slot, under its own mutex; sink and completion are called with it held so
    // that a detach waits for a running call.
    std::mutex incomingMutex_;
    // Since the sink and the completion run with the mutex held and std::mutex is not recursive,
    // neither of them may call getFile() or detachIncomingFile(); the call would wait for itself.
    Sink incomingSink_;
    FileCompletion incomingCompletion_;
    // Tells the installed receiver from earlier ones. If ticket 5 has replaced ticket 4, a late
    // detach with 4 must leave the new sink and completion in place.
    uint64_t incomingTicket_ = 0;
    CallbackTable<bg4ctl_iodevice*, std::function<void(_bg4ctl_button_type, _bg4ctl_button_event)>> buttonEventListeners_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus)>> pendingClearDataAssetType_;
    CallbackTable<bg4ctl_iodevice*, std::function<void(bg4ctl_notification_status_change_t, bool)>> statusChangeListeners_;
    // The handler is set on a caller's thread but used on the receive worker, and a std::function
    // must not be replaced while it is being read or copied elsewhere.
    std::mutex getterRequestMutex_;
    GetterRequestHandler getterRequestHandler_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, const bg4ctl_manufacturingInfo_V1_5_t*, uint32_t)>>
        pendingManufacturingInfoV1_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, const bg4ctl_keyvalueblob_t*, uint32_t)>>
        pendingManufacturingInfoV2_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, const bg4ctl_keyvalueblob_t*)>>
        pendingRoomdockConfig_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus)>> pendingSetClientState_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, bg4ctl_ledState)>> pendingLedState_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, bool)>> pendingIsPaired_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, const bg4ctl_ipAddress_t*)>> pendingButtonIP_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, uint32_t, uint32_t)>> pendingPeerTime_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, const bg4ctl_keyvalueblob_t*)>>
        pendingConnectionInfo_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus)>> pendingSetPairingLock_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus, std::string)>> pendingSetProductionTest_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus)>> pendingSetPKIBlob_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus)>> pendingSetRoomdockConfig_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus)>> pendingSetManufacturingInfo_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus)>> pendingSetPeripheralState_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_settersStatus, uint32_t)>> pendingSetPairingConfig_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, const bg4ctl_PairingConfiguration_t*, uint32_t)>>
        pendingPairingParameter_;
    CallbackTable<bg4ctl_iodevice*, std::function<void(bg4ctl_notification_logging_type_t, std::string)>>
        loggingListeners_;
    // The stored type lacks the user pointer of CertificateCompletion, so that pointer has to be
    // bound into the function before it is stored.
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, Bytes)>> pendingCertificates_;
    // One table is enough for the signing and key requests, as they share one completion type and
    // each entry is found by its own packet counter.
    CallbackTable<uint32_t, ChallengeCompletion> pendingChallenges_;
    CallbackTable<uint32_t, OutgoingTransfer> outgoingTransfers_;
    CallbackTable<uint32_t, std::function<void(bg4ctl_gettersStatus, std::string)>> pendingDebugCommands_;
    CallbackTable<bg4ctl_iodevice*, std::function<void(const bg4ctl_keyvalueblob_t*)>> eventReportListeners_;
    CallbackTable<bg4ctl_iodevice*, std::function<void(const bg4ctl_keyvalueblob_t*)>> roomdockStatusListeners_;
};

// Creates the core's context with the buffer count and starts both workers; null (and nothing
// left running) when either fails.
std::unique_ptr<ButtonGen4ControllerImpl> createButtonGen4Controller(uint32_t bufferCount);

} // namespace bg4ctl
