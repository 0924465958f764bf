#include "upserver/pipeline/UPAudioOutputElement.h"

#include "upserver/pipeline/UPTCPAudioCommunication.h"

#include "connection/MyPlatform.h"
#include "eds/EDSScreenGrabberDataWrapper.h"

#include <lol/lol.h>

UPAudioOutputElement::UPAudioOutputElement(EDSConnectionClient* connectionClient, const QString& host,
                                           const QString& descriptor)
    : QThread(nullptr), UPElement(QStringLiteral("UPAudioOutputElement")), mvConnectionClient(connectionClient),
      mvHost(host), mvDescriptor(descriptor)
{
    start(QThread::InheritPriority);
    mvReady.acquire();
}

UPAudioOutputElement::~UPAudioOutputElement()
{
    quit();
    wait();
}

void UPAudioOutputElement::run()
{
    MyPlatform platform;
    auto* communication = new UPTCPAudioCommunication(&platform, mvConnectionClient, mvHost, mvDescriptor);
    QObject::connect(communication, &UPTCPCommunication::sgConnected, this, &UPAudioOutputElement::onConnected,
                     Qt::DirectConnection);
    mvCommunication.store(communication, std::memory_order_release);
    mvReady.release();
    exec();
    mvCommunication.store(nullptr, std::memory_order_release);
    delete communication;
}

void UPAudioOutputElement::mpSetEnabled(bool on)
{
    if (UPTCPAudioCommunication* communication = this->communication())
        communication->clearQueue();
    if (isEnabled() != on)
        UPElement::mpSetEnabled(on);
}

void UPAudioOutputElement::mpProcessData(EDSScreenGrabberDataBase* item)
{
    UPTCPAudioCommunication* communication = this->communication();
    if (!communication) {
        LOL_WARNING << "[UPAudioOutputElement::mpProcessData] No communication object.";
        return;
    }
    if (mvSending.load())
        communication->process(EDSScreenGrabberDataWrapper(name(), item));
}

void UPAudioOutputElement::mpSetKeys(const QString& encryptionKey, const QString& authenticationKey)
{
    UPTCPAudioCommunication* communication = this->communication();
    if (!communication) {
        LOL_ERROR << "[UPAudioOutputElement::mpSetKeys] Communication object not yet available.";
        return;
    }
    if (encryptionKey.isEmpty() || authenticationKey.isEmpty())
        return;
    if (mvKeysSet.exchange(true))
        return;
    const std::string e = encryptionKey.toUtf8().toStdString();
    const std::string a = authenticationKey.toUtf8().toStdString();
    QMetaObject::invokeMethod(
        communication,
        [communication, e, a] {
            communication->setKeys(e, a);
            communication->onStartConnection();
        },
        Qt::QueuedConnection);
}

void UPAudioOutputElement::onConnected()
{
    LOL_INFO << "[UPAudioOutputElement::onConnected]";
}
