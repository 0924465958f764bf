#include "datapump/DatapumpConnectionClient.h"

#include "datapump/StreamMuxer.h"

namespace datapump {

std::shared_ptr<Datapump> createDatapump(std::weak_ptr<commsstack::BaseUnitConnection> connection)
{
    auto pump = std::make_shared<DatapumpConnectionClient>(std::move(connection));
    pump->start();
    return pump;
}

DatapumpConnectionClient::DatapumpConnectionClient(std::weak_ptr<commsstack::BaseUnitConnection> connection)
    : connection_(std::move(connection))
{
}

DatapumpConnectionClient::~DatapumpConnectionClient()
{
    if (auto connection = connection_.lock())
        connection->setListener({});
    channelControl_.reset();
}

void DatapumpConnectionClient::start()
{
    auto connection = connection_.lock();
    if (!connection)
        return; // no channel control, for good
    channelControl_ = std::make_shared<ChannelControlImpl>(connection->getLowerLayersConnection());
    connection->setListener(weak_from_this());
}

std::weak_ptr<ChannelControl> DatapumpConnectionClient::getChannelControl() { return channelControl_; }

void DatapumpConnectionClient::onLowerLayersConnectionChanged()
{
    auto connection = connection_.lock();
    if (!connection || !channelControl_)
        return;
    channelControl_->stream().setConnection(connection->getLowerLayersConnection());
}

} // namespace datapump
