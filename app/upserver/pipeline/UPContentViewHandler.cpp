/*
 * Receives still pictures on its own thread, decodes them and emits them as images. startIfReady
 * starts the thread once address and keys are set; run creates the connection object there and
 * serves its events until quit. Each received frame goes through decodeContentView, which checks
 * format and size before decoding and stores the result in a ring of images.
 */
#include "upserver/pipeline/UPContentViewHandler.h"

#include "upserver/pipeline/UPTCPContentViewCommunication.h"

#include "connection/MyPlatform.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstring>

namespace upserver {

namespace {

// Goes by the leading bytes, with the length checked before they are read: a 2-byte buffer matches
// neither format and gives null.
const char* pictureFormat(const uint8_t* data, uint32_t length)
{
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!data)
        return nullptr;
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return "jpeg";
    if (length >= sizeof png && std::memcmp(data, png, sizeof png) == 0)
        return "png";
    return nullptr;
}

} // namespace

UPContentViewHandler::UPContentViewHandler(EDSConnectionClient* connectionClient, const QString& host,
                                           QObject* parent)
    : QThread(parent), mvConnectionClient(connectionClient), mvHost(host)
{
}

UPContentViewHandler::~UPContentViewHandler()
{
    quit();
    wait();
    delete mvCommunication; // only when the thread never got to it
}

void UPContentViewHandler::setAddress(const QString& address)
{
    mvAddress = address;
}

void UPContentViewHandler::setKeys(const QString& encryptionKey, const QString& authenticationKey)
{
    mvEncryptionKey = encryptionKey;
    mvAuthenticationKey = authenticationKey;
}

bool UPContentViewHandler::startIfReady()
{
    if (mvAddress.isEmpty() || mvEncryptionKey.isEmpty() || mvAuthenticationKey.isEmpty())
        return false;
    // Must return before the acquire below: a running thread releases the semaphore no second
    // time, so the caller would block.
    if (isRunning()) {
        LOL_DEBUG << "[upserver::UPContentViewHandler::startIfReady] Already running; the connection keeps its keys.";
        return true;
    }
    start(QThread::InheritPriority);
    // Blocks until run has created the connection object and read the address and keys, so the
    // owner may change them afterwards.
    mvReady.acquire();
    return true;
}

void UPContentViewHandler::run()
{
    MyPlatform platform;
    // Created on this thread so that its events are handled here. The platform object on the stack
    // outlives it, since it is deleted before run returns.
    mvCommunication = new UPTCPContentViewCommunication(this, &platform, mvConnectionClient, mvHost, mvAddress);
    mvCommunication->setKeys(mvEncryptionKey.toUtf8().toStdString(), mvAuthenticationKey.toUtf8().toStdString());
    // Queued, so it runs only once exec processes events; startIfReady does not wait for the
    // connection itself.
    QMetaObject::invokeMethod(mvCommunication, "onStartConnection", Qt::QueuedConnection);
    mvReady.release();
    exec();
    delete mvCommunication;
    mvCommunication = nullptr;
}

void UPContentViewHandler::onConnectionUp()
{
    mvFailureLogged = false;
}

void UPContentViewHandler::dropFrame(const QString& reason)
{
    if (mvFailureLogged)
        return;
    mvFailureLogged = true;
    LOL_WARNING << "[upserver::UPContentViewHandler::decodeContentView] Picture dropped: " << reason
                << " (further drops on this connection are not logged)";
}

void UPContentViewHandler::decodeContentView(const uint8_t* data, uint32_t length)
{
    const char* format = pictureFormat(data, length);
    if (!format) {
        dropFrame(QStringLiteral("%1 bytes that are neither JPEG nor PNG").arg(length));
        return;
    }
    QByteArray bytes(reinterpret_cast<const char*>(data), int(length));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Holds the reader to the format found above instead of letting it choose another from the
    // content.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // 8192 x 8192 passes and a width of 8193 is dropped, which limits a picture of 4 bytes per
    // pixel to 256 MiB. A size the reader cannot tell is invalid and is dropped too.
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) {
        dropFrame(QStringLiteral("%1 picture of %2x%3 pixels").arg(format).arg(size.width()).arg(size.height()));
        return;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        dropFrame(QStringLiteral("%1 picture does not decode: %2").arg(format, reader.errorString()));
        return;
    }
    // A slot is used only after a successful decode; after slot 9 comes slot 0. Receivers keep
    // their picture when the slot is overwritten, because QImage copies its data on write.
    const int slot = mvNextImage;
    mvNextImage = (mvNextImage + 1) % kRingSize;
    mvImages[slot] = image;
    emit contentViewReceived(mvImages[slot]);
}

} // namespace upserver
