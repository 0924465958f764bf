#pragma once

#include "button/EDSUSBDongleConnection.h"
#include "connection/DongleCryptoProvider.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <mutex>

namespace edsusbcomm {

// The Gen2/Gen3 Button's crypto services over its control connection: each request is one control
// command; each answer of the Button completes the oldest waiting request of its kind, once.
// Requests may come from any thread; answers arrive on the provider's thread.
class DongleCryptoProviderGen3 : public QObject, public donglecontroller::CryptoProvider {
    Q_OBJECT
public:
    explicit DongleCryptoProviderGen3(EDSUSBDongleConnection* connection, QObject* parent = nullptr);

    void getCertificate(CertificateCompletion completion) override;
    void getPinnedCertificate(CertificateCompletion completion) override;
    void getSessionVerificationKey(const uint8_t* data, uint32_t length, ResultCompletion completion) override;
    void signEcdsaData(const uint8_t* data, uint32_t length, ResultCompletion completion) override;
    void signHmacData(const uint8_t* data, uint32_t length, ResultCompletion completion) override;
    bool isAvailable() override { return true; }
    bool isButtonBacked() override { return true; }

private slots:
    void onSignSequenceResponse(gu8 errorFlag, QByteArray returnData);
    void onSignHMACSequenceResponse(gu8 errorFlag, QByteArray returnData);
    void onGetCertificate(QByteArray certificateData);
    void onGetSessionVerificationKey(gu8 errorFlag, QByteArray returnData);
    void onGetPinnedCertificate(QByteArray certificateData);

private:
    template <typename C>
    C takeOldest(std::deque<C>& queue);

    QPointer<EDSUSBDongleConnection> mvConnection;
    std::mutex mvMutex;
    std::deque<CertificateCompletion> mvCertificate;
    std::deque<ResultCompletion> mvSessionKey;
    std::deque<ResultCompletion> mvEcdsa;
    std::deque<ResultCompletion> mvHmac;
    std::deque<CertificateCompletion> mvPinned;
};

} // namespace edsusbcomm
