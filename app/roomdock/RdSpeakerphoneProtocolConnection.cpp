#include "roomdock/RdSpeakerphoneProtocolConnection.h"

#include "roomdock/ConnectionSettings.h"
#include "roomdock/speakerphone/ProtocolChannel.h"
#include "roomdock/speakerphone/TlsConnectionWrapper.h"

#include <lol/Logger.h>
#include <network/Factory.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lpconference {

namespace {

void logControl(int level, const std::string& text) { lol::getThreadLogger().log(text, level); }

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::string(); // the TLS layer then has no CA, and the handshake fails
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::unique_ptr<ControlProtocolConnectionInterface> createControlProtocolConnection()
{
    return std::make_unique<RdSpeakerphoneProtocolConnection>();
}

RdSpeakerphoneProtocolConnection::RdSpeakerphoneProtocolConnection() = default;

RdSpeakerphoneProtocolConnection::~RdSpeakerphoneProtocolConnection() { m_channel.reset(); }

bool RdSpeakerphoneProtocolConnection::isConnected() { return m_channel && m_channel->isConnected() && !m_error; }

bool RdSpeakerphoneProtocolConnection::connect(const ConnectionSettings& settings)
{
    m_channel.reset();
    m_error = false;

    auto wrapper = std::make_unique<speakerphoneprotocol::TlsConnectionWrapper>();
    network::factory::TcpOptions options;
    options.address = settings.host;
    options.port = kControlPort;
    options.receiveBufferSize = 0;
    options.tcpExtraValue = 100;
    options.keepAlive.enabled = false;
    if (!wrapper->connect(options, [this](const std::string& text) { onNetworkError(text); })) {
        logControl(lol::Error, "[RdSpeakerphoneProtocolConnection] connection failed");
        return false;
    }

    speakerphoneprotocol::TlsOptions tls;
    if (settings.useFiles) {
        tls.privateKey = settings.keyFile;
        tls.certificate = settings.certificateFile;
        tls.caCertificate = settings.caFile;
        tls.certificatesAreFiles = true;
    } else {
        tls.privateKey = settings.keyPem;
        tls.certificate = settings.certificatePem;
        tls.caCertificate = readText(settings.caFile);
    }

    speakerphoneprotocol::ProtocolChannel::Callbacks callbacks;
    callbacks.micMute = [](bool muted) {
        logControl(lol::Debug, std::string("[RdSpeakerphoneProtocolConnection] muteState received : ") + (muted ? "1" : "0"));
    };
    callbacks.hidSpeakerphoneReport = [](const HidSpeakerphoneReport&) {
        logControl(lol::Debug, "[RdSpeakerphoneProtocolConnection] HidSpeakerphoneReport received.");
    };
    callbacks.micActive = [](bool active) {
        logControl(lol::Debug, std::string("[RdSpeakerphoneProtocolConnection] mic active received : ") + (active ? "1" : "0"));
    };
    callbacks.error = [this](const std::string& text, speakerphoneprotocol::ProtocolChannel::ErrorType) {
        onNetworkError(text);
    };
    m_channel = std::make_unique<speakerphoneprotocol::ProtocolChannel>(
        speakerphoneprotocol::ProtocolChannel::Server, std::move(wrapper), tls, std::move(callbacks), settings.host,
        kControlPort);
    if (!m_channel->waitForHandshake())
        return false;
    m_channel->sendVersion();
    return true;
}

bool RdSpeakerphoneProtocolConnection::disconnect()
{
    if (!isConnected())
        return false;
    return m_channel->disconnect();
}

speakerphoneprotocol::ProtocolChannel& RdSpeakerphoneProtocolConnection::channel()
{
    if (!m_channel)
        throw std::runtime_error("RdSpeakerphoneProtocolConnection not connected");
    return *m_channel;
}

void RdSpeakerphoneProtocolConnection::setMicActive(bool active) { channel().sendMicActive(active); }

void RdSpeakerphoneProtocolConnection::requestTakeover() { channel().sendRequestTakeover(); }

void RdSpeakerphoneProtocolConnection::onNetworkError(const std::string& text)
{
    logControl(lol::Error, "[RdSpeakerphoneProtocolConnection] onNetworkError:" + text);
    m_error = true;
}

} // namespace lpconference
