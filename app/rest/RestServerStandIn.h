#pragma once

#include <QTcpServer>

namespace client {

// A loopback-only HTTP listener answering 404 to everything: what the REST API's routes will hang
// on. Listens on 127.0.0.1 only; port 0 picks a free port.
class RestServerStandIn : public QTcpServer {
    Q_OBJECT
public:
    explicit RestServerStandIn(quint16 port, const char* kind);
    ~RestServerStandIn() override;

private:
    void answer();
};

} // namespace client
