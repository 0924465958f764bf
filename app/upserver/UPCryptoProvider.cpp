#include "upserver/UPCryptoProvider.h"

#include "connection/EDSAbstractConnectionChannel.h"

#include <cryptutils/CryptoProviderListener.h>
#include <cryptutils/Hmac.h>
#include <cryptutils/cryptutils.h>
#include <lol/lol.h>

UPCryptoProvider::UPCryptoProvider(std::string caCertificatePem) : m_caCertificate(std::move(caCertificatePem)) {}

UPCryptoProvider::~UPCryptoProvider() { LOL_DEBUG << "[UPCryptoProvider::~UPCryptoProvider]"; }

void UPCryptoProvider::stopRecordingIncomingData()
{
    if (m_channel)
        m_channel->stopRecordingReceived();
}

void UPCryptoProvider::stopRecordingOutgoingData()
{
    if (m_channel)
        m_channel->stopRecordingSent();
}

std::string UPCryptoProvider::getIncomingData()
{
    if (!m_channel)
        return {};
    const QByteArray bytes = m_channel->recordedReceived();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string UPCryptoProvider::getOutgoingData()
{
    if (!m_channel)
        return {};
    const QByteArray bytes = m_channel->recordedSent();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

void UPCryptoProvider::hmacSignWithKey(std::string keyBase64, const uint8_t* data, uint32_t length,
                                       cryptutils::CallbackStates state)
{
    std::string result;
    if (!keyBase64.empty()) {
        auto hmac = cryptutils::createHmac();
        if (hmac->setKey(keyBase64))
            result = hmac->sign(data, length);
        if (result == "ERROR")
            result.clear();
    }
    if (m_listener)
        m_listener->onHmacSignResult(state, result);
}
