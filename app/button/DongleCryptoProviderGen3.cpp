#include "button/DongleCryptoProviderGen3.h"

#include <lol/lol.h>

namespace edsusbcomm {

namespace {

QByteArray bytes(const uint8_t* data, uint32_t length)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(length));
}

std::vector<uint8_t> vector(const QByteArray& data)
{
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(data.constData()),
                                reinterpret_cast<const uint8_t*>(data.constData()) + data.size());
}

} // namespace

DongleCryptoProviderGen3::DongleCryptoProviderGen3(EDSUSBDongleConnection* connection, QObject* parent)
    : QObject(parent), mvConnection(connection)
{
    using C = EDSUSBDongleConnection;
    connect(connection, &C::sgGetSignSequenceResponse, this, &DongleCryptoProviderGen3::onSignSequenceResponse);
    connect(connection, &C::sgGetSignHMACSequenceResponse, this, &DongleCryptoProviderGen3::onSignHMACSequenceResponse);
    connect(connection, &C::sgGetCertificate, this, &DongleCryptoProviderGen3::onGetCertificate);
    connect(connection, &C::sgGetSessionVerificationKey, this, &DongleCryptoProviderGen3::onGetSessionVerificationKey);
    connect(connection, &C::sgGetPinnedCertificate, this, &DongleCryptoProviderGen3::onGetPinnedCertificate);
}

template <typename C>
C DongleCryptoProviderGen3::takeOldest(std::deque<C>& queue)
{
    std::lock_guard<std::mutex> lock(mvMutex);
    if (queue.empty()) {
        LOL_DEBUG << "[DongleCryptoProviderGen3] An answer of the Button without a request";
        return C();
    }
    C oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}

// Each request is queued before it is sent, so an answer always finds it.
void DongleCryptoProviderGen3::getCertificate(CertificateCompletion completion)
{
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvCertificate.push_back(std::move(completion));
    }
    if (mvConnection)
        mvConnection->mpSendGetCertificateCmd();
}

void DongleCryptoProviderGen3::getPinnedCertificate(CertificateCompletion completion)
{
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvPinned.push_back(std::move(completion));
    }
    if (mvConnection)
        mvConnection->mpSendGetPinnedCertificateCmd();
}

void DongleCryptoProviderGen3::getSessionVerificationKey(const uint8_t* data, uint32_t length,
                                                         ResultCompletion completion)
{
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvSessionKey.push_back(std::move(completion));
    }
    if (mvConnection)
        mvConnection->mpSendGetSessionVerificationKeyCmd(bytes(data, length));
}

void DongleCryptoProviderGen3::signEcdsaData(const uint8_t* data, uint32_t length, ResultCompletion completion)
{
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvEcdsa.push_back(std::move(completion));
    }
    if (mvConnection)
        mvConnection->mpSendSignSequenceCmd(bytes(data, length));
}

void DongleCryptoProviderGen3::signHmacData(const uint8_t* data, uint32_t length, ResultCompletion completion)
{
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        mvHmac.push_back(std::move(completion));
    }
    if (mvConnection)
        mvConnection->mpSendSignHMACSequenceCmd(bytes(data, length));
}

void DongleCryptoProviderGen3::onSignSequenceResponse(gu8 errorFlag, QByteArray returnData)
{
    if (auto completion = takeOldest(mvEcdsa))
        completion(errorFlag, returnData.toStdString());
}

void DongleCryptoProviderGen3::onSignHMACSequenceResponse(gu8 errorFlag, QByteArray returnData)
{
    if (auto completion = takeOldest(mvHmac))
        completion(errorFlag, returnData.toStdString());
}

void DongleCryptoProviderGen3::onGetCertificate(QByteArray certificateData)
{
    if (auto completion = takeOldest(mvCertificate))
        completion(vector(certificateData));
}

void DongleCryptoProviderGen3::onGetSessionVerificationKey(gu8 errorFlag, QByteArray returnData)
{
    if (auto completion = takeOldest(mvSessionKey))
        completion(errorFlag, returnData.toStdString());
}

void DongleCryptoProviderGen3::onGetPinnedCertificate(QByteArray certificateData)
{
    if (auto completion = takeOldest(mvPinned))
        completion(vector(certificateData));
}

} // namespace edsusbcomm
