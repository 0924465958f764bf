#pragma once

#include "rest/RestServerStandIn.h"

class ClientCore;
class UIController;

namespace client {

// The local REST API (routes under "/v1.0/"); for now the loopback listener without routes.
class RestApi : public RestServerStandIn {
public:
    RestApi(quint16 port, ClientCore* clientCore, UIController* uiController)
        : RestServerStandIn(port, "RestApi"), m_clientCore(clientCore), m_uiController(uiController)
    {
    }

private:
    ClientCore* m_clientCore;
    UIController* m_uiController;
};

} // namespace client
