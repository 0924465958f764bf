#pragma once

#include "datapump/ChannelControlImpl.h"
#include "datapump/Datapump.h"

#include <memory>
#include <mutex>

namespace datapump {

// The data pump over a Base Unit data connection, held weakly. Made by createDatapump (shared).
class DatapumpConnectionClient : public Datapump,
                                 public commsstack::BaseUnitConnection::Listener,
                                 public std::enable_shared_from_this<DatapumpConnectionClient> {
public:
    explicit DatapumpConnectionClient(std::weak_ptr<commsstack::BaseUnitConnection> connection);
    ~DatapumpConnectionClient() override;

    void start();
    std::weak_ptr<ChannelControl> getChannelControl() override;
    // On the thread that replaces the byte connection: the stream moves to the new one; channels,
    // their listeners and the sequence number carry on.
    void onLowerLayersConnectionChanged() override;

private:
    std::weak_ptr<commsstack::BaseUnitConnection> connection_;
    std::shared_ptr<ChannelControlImpl> channelControl_;
};

} // namespace datapump
