/*
 * Runs a data-plane connection on the element's own thread and lets other threads reach it through
 * an atomic pointer. The constructor starts the thread and waits until run() has created and
 * published the connection object; run() then serves events until stopThread() ends the loop, and
 * deletes the object on its way out. Keys travel from the caller to that thread as a queued call.
 */
#include "upserver/pipeline/UPOutputElement.h"

#include "upserver/pipeline/UPTCPCommunication.h"

#include "connection/MyPlatform.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

UPOutputElement::UPOutputElement(const QString& name, CommunicationFactory create,
                                 EDSConnectionClient* connectionClient, const QString& host,
                                 const QString& descriptor)
    : QThread(nullptr), UPElement(name), mvCreate(std::move(create)), mvConnectionClient(connectionClient),
      mvHost(host), mvDescriptor(descriptor)
{
    start(QThread::InheritPriority);
    mvReady.acquire();
}

UPOutputElement::~UPOutputElement()
{
    stopThread();
}

void UPOutputElement::stopThread()
{
    // quit() ends the exec() in run(); wait() returns at once when the thread has already
    // finished, so the destructor may repeat a subclass's call.
    quit();
    wait();
}

void UPOutputElement::run()
{
    MyPlatform platform;
    UPTCPCommunication* communication = mvCreate(&platform, mvConnectionClient, mvHost, mvDescriptor);
    // The element object belongs to the thread that built it, so an automatic connection would
    // queue these slots there; a direct one runs them on the emitting thread.
    QObject::connect(
        communication, &UPTCPCommunication::sgConnected, this,
        [this] {
            onConnected();
            emit sgLinkEvent(LinkUp);
        },
        Qt::DirectConnection);
    QObject::connect(
        communication, &UPTCPCommunication::sgFrameSent, this, [this] { emit sgLinkEvent(FrameSent); },
        Qt::DirectConnection);
    QObject::connect(
        communication, &UPTCPCommunication::sgLinkFailed, this, [this] { emit sgLinkEvent(LinkFailed); },
        Qt::DirectConnection);
    mvCommunication.store(communication, std::memory_order_release);
    mvReady.release();
    exec();
    mvCommunication.store(nullptr, std::memory_order_release);
    delete communication; // before the platform it runs on
}

void UPOutputElement::mpSetEnabled(bool on)
{
    if (UPTCPCommunication* communication = tcpCommunication()) {
        communication->clearQueue();
        if (on)
            communication->armFrameReport();
    }
    UPElement::mpSetEnabled(on);
}

void UPOutputElement::mpSetKeys(const QString& encryptionKey, const QString& authenticationKey)
{
    UPTCPCommunication* communication = tcpCommunication();
    if (!communication) {
        LOL_ERROR << "[" << name() << "::mpSetKeys] Communication object not yet available.";
        return;
    }
    // No data connection before both keys are known.
    if (encryptionKey.isEmpty() || authenticationKey.isEmpty())
        return;
    // The exchange lets one caller through even when several arrive together. An incomplete pair
    // has returned above and leaves the flag clear for a later call.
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
