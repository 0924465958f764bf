#include "button/gen4/DatapumpConnectionAdapter.h"

#include <lol/lol.h>

namespace donglecontroller {

DatapumpConnectionAdapter::NullConnection::NullConnection()
{
    LOL_DEBUG << "[donglecontroller::DatapumpConnectionAdapter::NullConnection] created";
}

bool DatapumpConnectionAdapter::NullConnection::start(std::unique_ptr<buttongen4stack::ConnectionListener>)
{
    return false;
}
bool DatapumpConnectionAdapter::NullConnection::sendBuffer(const uint8_t*, int64_t) { return false; }
void DatapumpConnectionAdapter::NullConnection::disconnect() {}
int64_t DatapumpConnectionAdapter::NullConnection::getMaxBufferSize() { return 0; }
bool DatapumpConnectionAdapter::NullConnection::isConnected() { return false; }

class DatapumpConnectionAdapter::SharedLock {
public:
    explicit SharedLock(DatapumpConnectionAdapter& adapter) : adapter_(adapter) { adapter_.lockShared(); }
    ~SharedLock() { adapter_.unlockShared(); }

private:
    DatapumpConnectionAdapter& adapter_;
};

DatapumpConnectionAdapter::DatapumpConnectionAdapter(std::unique_ptr<buttongen4stack::Connection> connection)
    : connection_(connection ? std::move(connection) : std::make_unique<NullConnection>())
{
}

DatapumpConnectionAdapter::~DatapumpConnectionAdapter() = default;

void DatapumpConnectionAdapter::lockShared()
{
    std::unique_lock<std::mutex> lock(mutex_);
    readersMayEnter_.wait(lock, [this] { return !writer_; });
    ++readers_;
}

void DatapumpConnectionAdapter::unlockShared()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (--readers_ == 0 && writer_)
        writerMayEnter_.notify_one();
}

bool DatapumpConnectionAdapter::send(const uint8_t* data, int64_t length)
{
    SharedLock lock(*this);
    return connection_->sendBuffer(data, length);
}

int64_t DatapumpConnectionAdapter::blockSize()
{
    SharedLock lock(*this);
    return connection_->getMaxBufferSize();
}

bool DatapumpConnectionAdapter::isConnected()
{
    SharedLock lock(*this);
    return connection_->isConnected();
}

void DatapumpConnectionAdapter::setDataReceivedCallback(DataReceived callback)
{
    {
        auto next = std::make_shared<DataReceived>(std::move(callback));
        std::lock_guard<std::mutex> lock(receiver_->mutex);
        receiver_->callback = std::move(next);
    }
    SharedLock lock(*this);
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (started_)
            return;
        started_ = true;
    }
    // The wrapper holds the receiver, not this adapter: a late block after close finds no adapter.
    std::shared_ptr<Receiver> receiver = receiver_;
    connection_->start(std::make_unique<CallbackWrapper>([receiver](const uint8_t* data, int64_t size) {
        std::shared_ptr<DataReceived> current;
        {
            std::lock_guard<std::mutex> lock(receiver->mutex);
            current = receiver->callback;
        }
        if (current && *current)
            (*current)(data, size);
    }));
}

void DatapumpConnectionAdapter::close()
{
    std::unique_ptr<buttongen4stack::Connection> previous;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        readersMayEnter_.wait(lock, [this] { return !writer_; });
        writer_ = true;
        writerMayEnter_.wait(lock, [this] { return readers_ == 0; });
    }
    // No reader is inside the connection and none can enter: replace and destroy it.
    previous = std::move(connection_);
    connection_ = std::make_unique<NullConnection>();
    previous.reset();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        writer_ = false;
    }
    readersMayEnter_.notify_all();
}

} // namespace donglecontroller
