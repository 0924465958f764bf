#pragma once

#include "HelperProcess.h"
#include "ultrasound/UltrasoundReceiver.h"

#include "sonichandoff.grpc.pb.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace grpc {
class Channel;
class ClientContext;
} // namespace grpc

namespace ultrasound {

// The receiver over gRPC, on a channel to the helper that the factory started (its process id and
// port are known, so that nothing else listening on the port is ever trusted). The receiver owns
// that helper: after a quit, and at destruction, it is gone (asked over gRPC first, ended by
// signals when it does not end by itself within a bound).
//
// Threads: every public operation runs on the owner's thread; the listening stream is read on a
// reader thread of its own, which calls onUltrasoundDataReady and onStartListeningFinished. Every
// single call has a deadline, so a helper that hangs costs at most that long; the open stream is
// cancelled before its thread is joined at destruction.
class UltrasoundImpl : public UltrasoundReceiver {
public:
    // Deadline of each single call.
    static constexpr int kCallDeadlineMs = 5000;
    // How long a helper that accepted quit may take to end before it is terminated.
    static constexpr int kQuitGraceMs = 2000;

    UltrasoundImpl(std::shared_ptr<grpc::Channel> channel, std::unique_ptr<HelperProcess> helper, std::uint16_t port);
    ~UltrasoundImpl() override;
    UltrasoundImpl(const UltrasoundImpl&) = delete;
    UltrasoundImpl& operator=(const UltrasoundImpl&) = delete;

    void setListener(std::shared_ptr<UltrasoundReceiverListener> listener) override;
    void startListening(int mode) override;
    void stopListening() override;
    void getCurrentTime() override;
    void getHistory(int duration) override;
    void getVersion() override;
    void quitUltrasound() override;

    // Whether calls may be made now: not after a successful quit, not when the helper has ended or
    // no helper process runs,
    // not on a channel that was shut down.
    bool isChannelAlive();

private:
    void readStreamDataFromServer();
    // The port is held by the helper this receiver started, and by nothing else.
    bool helperHoldsPort(const char* method) const;
    std::shared_ptr<UltrasoundReceiverListener> lockListener();
    void finishListening(int status);

    std::shared_ptr<grpc::Channel> m_channel;
    std::unique_ptr<SonicHandoff::Stub> m_stub;
    const std::unique_ptr<HelperProcess> m_helper;
    const std::uint16_t m_port;

    std::mutex m_listenerLock;
    std::weak_ptr<UltrasoundReceiverListener> m_listener;

    std::thread m_readerThread;
    std::atomic<bool> m_listening{false};
    std::atomic<bool> m_quitDone{false};
    int m_mode = 0; // written before the reader thread starts, read by it

    // The open stream's call, so that destruction can cancel it; m_closing refuses a new one.
    std::mutex m_streamLock;
    grpc::ClientContext* m_streamContext = nullptr;
    bool m_closing = false;
};

} // namespace ultrasound
