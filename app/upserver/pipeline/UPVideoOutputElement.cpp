#include "upserver/pipeline/UPVideoOutputElement.h"

#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/pipeline/UPTCPVideoCommunication.h"

#include "connection/MyPlatform.h"
#include "eds/EDSScreenGrabberDataWrapper.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace {
constexpr qint64 kFpsReportMs = 10000;
}

UPVideoOutputElement::UPVideoOutputElement(EDSConnectionClient* connectionClient, const QString& host,
                                           const QString& descriptor)
    : QThread(nullptr), UPElement(QStringLiteral("UPVideoOutputElement")), mvConnectionClient(connectionClient),
      mvHost(host), mvDescriptor(descriptor)
{
    mvFpsTimer.start();
    start(QThread::InheritPriority);
    mvReady.acquire();
}

UPVideoOutputElement::~UPVideoOutputElement()
{
    quit();
    wait();
}

void UPVideoOutputElement::run()
{
    MyPlatform platform;
    auto* communication = new UPTCPVideoCommunication(&platform, mvConnectionClient, mvHost, mvDescriptor);
    QObject::connect(communication, &UPTCPCommunication::sgConnected, this, &UPVideoOutputElement::onConnected,
                     Qt::DirectConnection);
    mvCommunication.store(communication, std::memory_order_release);
    mvReady.release();
    exec();
    mvCommunication.store(nullptr, std::memory_order_release);
    delete communication; // before the platform it runs on
}

void UPVideoOutputElement::mpSetEnabled(bool on)
{
    if (UPTCPVideoCommunication* communication = this->communication())
        communication->clearQueue();
    UPElement::mpSetEnabled(on);
}

void UPVideoOutputElement::mpProcessData(EDSScreenGrabberDataBase* item)
{
    UPTCPVideoCommunication* communication = this->communication();
    if (!communication) {
        LOL_WARNING << "[UPVideoOutputElement::mpProcessData] No communication object.";
        return;
    }
    auto* data = dynamic_cast<UPScreenGrabberData*>(item);
    // Items the encoder did not encode carry no frame; never send a stale one.
    if (data && data->encodedSize > 0 && data->payloadSize > 0)
        communication->process(EDSScreenGrabberDataWrapper(name(), item));
    if (mvFpsTimer.elapsed() > kFpsReportMs) {
        const double fps = double(mvFrameCount) * 1000.0 / double(mvFpsTimer.elapsed());
        LOL_DEBUG << "[UPVideoOutputElement::mpProcessData] FPS: " << QString::number(fps, 'g', 6);
        mvFpsTimer.restart();
        mvFrameCount = 0;
    }
    ++mvFrameCount;
}

void UPVideoOutputElement::mpSetKeys(const QString& encryptionKey, const QString& authenticationKey)
{
    UPTCPVideoCommunication* communication = this->communication();
    if (!communication) {
        LOL_ERROR << "[UPVideoOutputElement::mpSetKeys] Communication object not yet available.";
        return;
    }
    // No data connection before both keys are known.
    if (encryptionKey.isEmpty() || authenticationKey.isEmpty())
        return;
    if (mvKeysSet.exchange(true))
        return;
    const std::string e = encryptionKey.toUtf8().toStdString();
    const std::string a = authenticationKey.toUtf8().toStdString();
    // The data-plane client is used on the communication's thread only.
    QMetaObject::invokeMethod(
        communication,
        [communication, e, a] {
            communication->setKeys(e, a);
            communication->onStartConnection();
        },
        Qt::QueuedConnection);
}

void UPVideoOutputElement::onConnected()
{
    UPElementMessage message;
    message.direction = UPElementMessage::TowardsSource;
    message.type = UPElementMessage::RestartEncoder;
    mpForwardMessage(&message);
}
