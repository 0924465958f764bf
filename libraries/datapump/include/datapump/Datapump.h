#pragma once

#include "commsstack/BaseUnitConnection.h"
#include "datapump/ChannelControl.h"

#include <memory>

namespace datapump {

class Datapump {
public:
    virtual ~Datapump() = default;
    // Empty when the data pump did not start; lock it for each use, never keep it alive.
    virtual std::weak_ptr<ChannelControl> getChannelControl() = 0;
};

// The data pump over a Base Unit data connection, which it holds weakly and follows as its byte
// connection is replaced.
std::shared_ptr<Datapump> createDatapump(std::weak_ptr<commsstack::BaseUnitConnection> connection);

} // namespace datapump
