#pragma once

#include "tlsconnection/Connection.h"

namespace tlsconnection {

// TLS 1.2/1.3 over a child Connection; plaintext in and out.
class TLSConnection : public Connection {
public:
    virtual bool isHandshakeDone() = 0;
};

} // namespace tlsconnection
