#pragma once

#include <QByteArray>
#include <QObject>

namespace upserver {

// Carries the Button provider's answers into the session's thread. Completions handed to the
// Button hold it (never the session's provider), so an answer that arrives after the provider is
// gone finds no receiver and is dropped. Each answer carries the callback state of its own request.
// Lives in the thread that made the provider; its signals may be emitted from any thread.
class DongleCryptoProviderSafeListener : public QObject {
    Q_OBJECT
signals:
    void signEcdsaDataResponse(int state, QByteArray signedData);
    void signHmacDataResponse(int state, QByteArray signedData);
    void getSessionVerificationKeyResponse(int state, QByteArray sessionVerificationKey);
    void getCertificateResponse(QByteArray certificate);
    void getPinnedCertificateResponse(QByteArray certificate);
};

} // namespace upserver
