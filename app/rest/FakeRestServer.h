#pragma once

#include "rest/RestServerStandIn.h"

namespace client {

// The automation tests' REST server with canned answers; for now the loopback listener.
class FakeRestServer : public RestServerStandIn {
public:
    explicit FakeRestServer(quint16 port) : RestServerStandIn(port, "FakeRestServer") {}
};

} // namespace client
