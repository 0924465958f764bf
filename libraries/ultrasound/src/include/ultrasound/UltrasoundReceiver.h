#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ultrasound {

// The client of the ultrasound helper program: one listening stream and five single calls, whose
// outcomes arrive through one listener (status 0 = success, 1 = failure). Every operation is called
// from one thread (the GUI thread of its owner); setListener once, right after creation.
class UltrasoundReceiver {
public:
    // One heard signal. For history entries baseunitSN holds the undecoded payload bytes (which may
    // carry a passcode: never log them) and passcode is empty.
    struct Message {
        std::uint64_t timestamp = 0;
        std::string baseunitSN;
        std::string passcode;
    };

    class UltrasoundReceiverListener {
    public:
        virtual ~UltrasoundReceiverListener() = default;
        // Reader thread.
        virtual void onUltrasoundDataReady(const Message& message) = 0;
        // Reader thread: the listening stream has ended.
        virtual void onStartListeningFinished(int status) = 0;
        // The calling thread, inside the operation that caused them.
        virtual void onStopListeningFinished(int status) = 0;
        virtual void onGetCurrentTimeFinished(int status, std::uint64_t timestamp) = 0;
        virtual void onGetHistoryFinished(int status, const std::vector<Message>& history) = 0;
        virtual void onGetVersionFinished(int status, const std::string& version) = 0;
        virtual void onQuitFinished(int status) = 0;
    };

    virtual ~UltrasoundReceiver() = default;
    // Kept as a weak reference: the receiver never keeps its listener alive.
    virtual void setListener(std::shared_ptr<UltrasoundReceiverListener> listener) = 0;
    // Any mode other than 0 asks the helper to save power.
    virtual void startListening(int mode) = 0;
    virtual void stopListening() = 0;
    virtual void getCurrentTime() = 0;
    virtual void getHistory(int duration) = 0;
    virtual void getVersion() = 0;
    virtual void quitUltrasound() = 0;
};

} // namespace ultrasound
