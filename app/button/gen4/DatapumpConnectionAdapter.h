#pragma once

#include <buttongen4stack/Connection.h>
#include <commsstack/LowerLayersConnection.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace donglecontroller {

// Holds one receive function of the data pump; the stack calls it on its receive thread.
class CallbackWrapper : public buttongen4stack::ConnectionListener {
public:
    using Receive = std::function<void(const uint8_t*, int64_t)>;
    explicit CallbackWrapper(Receive receive) : receive_(std::move(receive)) {}
    // An empty function raises std::bad_function_call.
    void bufferReceived(const uint8_t* data, int64_t size) override { receive_(data, size); }
    void receiveStopped() override {}

private:
    Receive receive_;
};

// The Button's data link (HID and SimpleUSB layers) as the data pump's byte connection. Entered from
// the data pump's threads and from the dongle manager's rebuild job (close): every operation but
// close holds the lock shared for its whole call into the connection, so close replaces and
// destroys the connection only when no call is inside it; calls that start meanwhile wait and then
// reach the null connection.
class DatapumpConnectionAdapter : public commsstack::LowerLayersConnection {
public:
    // Refuses everything; its start destroys the listener at once.
    class NullConnection : public buttongen4stack::Connection {
    public:
        NullConnection();
        bool start(std::unique_ptr<buttongen4stack::ConnectionListener> listener) override;
        bool sendBuffer(const uint8_t* data, int64_t size) override;
        void disconnect() override;
        int64_t getMaxBufferSize() override;
        bool isConnected() override;
    };

    // Null: the null connection stands in.
    explicit DatapumpConnectionAdapter(std::unique_ptr<buttongen4stack::Connection> connection);
    ~DatapumpConnectionAdapter() override;

    bool send(const uint8_t* data, int64_t length) override;
    // The connection's largest whole block (getMaxBufferSize).
    int64_t blockSize() override;
    // The first call starts the connection with a wrapper over a swappable receiver; later calls
    // only swap the receiver (a function that does nothing detaches). The connection is never
    // started twice.
    void setDataReceivedCallback(DataReceived callback) override;
    bool isConnected() override;
    // The connection is replaced by a null one and destroyed (which tears its layers down).
    void close() override;

private:
    struct Receiver {
        std::mutex mutex;
        std::shared_ptr<DataReceived> callback;
    };
    class SharedLock;

    void lockShared();
    void unlockShared();

    std::unique_ptr<buttongen4stack::Connection> connection_;
    std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
    bool started_ = false; // under the shared lock's mutex

    // The reader-writer lock; a waiting writer holds new readers back.
    std::mutex mutex_;
    std::condition_variable readersMayEnter_;
    std::condition_variable writerMayEnter_;
    uint32_t readers_ = 0;
    bool writer_ = false;
};

} // namespace donglecontroller
