#pragma once

#include <QImage>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <cstdint>

class EDSConnectionClient;

namespace upserver {

class UPTCPContentViewCommunication;

// The room display's picture that the Base Unit sends back: a thread owning the receive-only
// data-plane connection "<session>/1/1/localview" to port 6545 (reconnected every 1000 ms after a
// loss), which decodes each received still image and emits it. Only JPEG and PNG pictures of at
// most 8192 x 8192 pixels are decoded (the size is read from the header before any pixel); anything
// else, and a picture that does not decode, is dropped without emission, logged once per connection.
// setAddress, setKeys and startIfReady run on the owner's thread before the handler's thread reads
// the values; later values do not reach a running connection. Decoding and the signal run on the
// handler's thread.
class UPContentViewHandler : public QThread {
    Q_OBJECT
public:
    static constexpr int kRingSize = 10;
    static constexpr int kMaxSide = 8192;

    // `connectionClient` is not owned and outlives the handler; `host` is the Base Unit's address.
    UPContentViewHandler(EDSConnectionClient* connectionClient, const QString& host, QObject* parent = nullptr);
    ~UPContentViewHandler() override;

    void setAddress(const QString& address);
    void setKeys(const QString& encryptionKey, const QString& authenticationKey);
    // False when the address or a key is empty. Otherwise starts the thread and returns once its
    // connection object exists; true at once (logged) when the thread already runs.
    bool startIfReady();

    // Handler's thread: one received frame's bytes after the frame header.
    void decodeContentView(const uint8_t* data, uint32_t length);
    // Handler's thread: a connection came up (failures are logged once per connection).
    void onConnectionUp();

    // The ring of the last decoded pictures and the slot the next one goes to.
    QImage ringImage(int slot) const { return mvImages[(slot % kRingSize + kRingSize) % kRingSize]; }
    int nextImage() const { return mvNextImage; }

signals:
    void contentViewReceived(QImage contentViewImg);

protected:
    void run() override;

private:
    void dropFrame(const QString& reason);

    QSemaphore mvReady{0};
    UPTCPContentViewCommunication* mvCommunication = nullptr; // owned by the thread
    EDSConnectionClient* mvConnectionClient;
    const QString mvHost;
    QString mvAddress;
    QString mvEncryptionKey;
    QString mvAuthenticationKey;
    QImage mvImages[kRingSize];
    int mvNextImage = 0;
    bool mvFailureLogged = false;
};

} // namespace upserver
