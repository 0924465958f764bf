/*
 * Adapts a TCP connection from the network library to the data pump's interface. Received bytes
 * pass through one fixed function to whichever receiver is set at that moment, and the other calls
 * go straight to the TCP connection.
 */
#include "networkcommsstack/NetworkConnection.h"

#include <lol/lol.h>
#include <network/Factory.h>

namespace networkcommsstack {

NetworkConnection::NetworkConnection(const std::string& host, uint16_t port)
{
    network::factory::TcpOptions options;
    options.address = host;
    options.port = port;
    options.receiveBufferSize = receiveBlockSize;
    connection_ = network::createTcpConnection(std::move(options));
    // The function shares ownership of the receiver slot and does not capture this.
    std::shared_ptr<Receiver> receiver = receiver_;
    connection_->setReceiveCallback([receiver](const unsigned char* data, long long length) {
        std::shared_ptr<DataReceived> callback;
        {
            std::lock_guard<std::mutex> lock(receiver->mutex);
            // Copied under the lock but called outside it, so a receiver can replace itself and
            // stays alive until its call returns. Data that arrives with no receiver set is
            // dropped.
            callback = receiver->callback;
        }
        if (callback && *callback)
            (*callback)(data, int64_t(length));
    });
    connection_->setErrorCallback([](network::error::Error error) {
        lol::LogRecord(lol::Error) << network::error::errorToString(error);
    });
}

NetworkConnection::~NetworkConnection()
{
    connection_.reset();
}

bool NetworkConnection::send(const uint8_t* data, int64_t length)
{
    // Converted to unsigned, a negative length would become a huge one.
    if (length < 0)
        return false;
    return connection_->send(data, uint64_t(length));
}

int64_t NetworkConnection::blockSize() { return int64_t(connection_->receiveBufferSize()); }

void NetworkConnection::setDataReceivedCallback(DataReceived callback)
{
    auto next = std::make_shared<DataReceived>(std::move(callback));
    std::lock_guard<std::mutex> lock(receiver_->mutex);
    receiver_->callback = std::move(next);
}

bool NetworkConnection::isConnected() { return connection_->isConnected(); }

void NetworkConnection::close() { connection_->close(); }

} // namespace networkcommsstack
