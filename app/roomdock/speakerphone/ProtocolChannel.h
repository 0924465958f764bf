#pragma once

#include "roomdock/speakerphone/ProtocolHandlerBase.h"

#include <tlsconnection/Factory.h>
#include <tlsconnection/TLSConnection.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace speakerphoneprotocol {

// The laptop's key material for the speakerphone link: PEM texts, or file paths to be read by the
// TLS factory.
struct TlsOptions {
    std::string privateKey;
    std::string certificate;
    std::string caCertificate;
    bool certificatesAreFiles = false;
};

// The speakerphone message stream over TLS: builds the TLS connection over a byte transport, feeds
// what arrives to the decoder, writes what the encoder builds and reports every event and error
// through four callbacks. An event whose callback is empty is logged as queued and kept, never
// replayed. Events run on the TLS and network threads with the callback mutex held: callbacks must
// not call back into the channel's event operations. Destruction waits for running callbacks
// (lifetime lock) and drops later events without a trace.
class ProtocolChannel : public ProtocolHandlerBase {
public:
    enum Mode { Server = 0, Client = 1 };
    enum ErrorType { ProtocolError = 0, ConnectionError = 1 };

    struct Callbacks {
        std::function<void(bool)> micMute;
        std::function<void(const HidSpeakerphoneReport&)> hidSpeakerphoneReport;
        std::function<void(bool)> micActive;
        std::function<void(const std::string&, ErrorType)> error;
    };

    using Factory = std::function<std::unique_ptr<tlsconnection::TLSConnection>(tlsconnection::factory::Config,
                                                                                 const TlsOptions&)>;

    // Builds the TLS connection (by `factory` when given, else the server or client factory) and
    // starts it. A transport that is a TlsConnectionWrapper reports its network errors here.
    ProtocolChannel(Mode mode, std::unique_ptr<tlsconnection::Connection> transport, const TlsOptions& options,
                    Callbacks callbacks, std::string host, uint16_t port, Factory factory = Factory());
    // Takes a ready TLS connection and starts it.
    ProtocolChannel(std::unique_ptr<tlsconnection::TLSConnection> connection, Callbacks callbacks, std::string host,
                    uint16_t port);
    ~ProtocolChannel() override;

    bool isConnected();
    bool disconnect();
    // Polls the handshake every 100 ms for at most 5 s; false at once when not connected.
    bool waitForHandshake();

    const std::string& host() const { return m_host; }
    uint16_t port() const { return m_port; }

protected:
    void micMuteReceived(bool muted) override;
    void hidSpeakerphoneReportReceived(const HidSpeakerphoneReport& report) override;
    void micActiveReceived(bool active) override;
    void sendData(const uint8_t* bytes, int64_t length) override;
    void protocolError(const std::string& text) override;

private:
    void connectionError(const std::string& text);
    void log(const std::string& text);
    void start();
    template <typename Callback, typename... Arguments>
    void executeOrQueue(Callback& callback, const std::string& event, Arguments... arguments);

    std::unique_ptr<tlsconnection::TLSConnection> m_connection;
    Callbacks m_callbacks;
    std::string m_host;
    uint16_t m_port;
    std::mutex m_callbackMutex;
    std::shared_timed_mutex m_lifetime;
    std::vector<std::function<void()>> m_queue;
};

} // namespace speakerphoneprotocol
