/*
 * Passes audio items from the element chain to a TCP connection object made by the factory given
 * to the base class. An item pushed down the chain arrives in mpProcessData, which wraps it under
 * this element's name and hands it on unless muted.
 */
#include "upserver/pipeline/UPAudioOutputElement.h"

#include "upserver/pipeline/UPTCPAudioCommunication.h"

#include "eds/EDSScreenGrabberDataWrapper.h"

#include <lol/lol.h>

UPAudioOutputElement::UPAudioOutputElement(EDSConnectionClient* connectionClient, const QString& host,
                                           const QString& descriptor)
    : UPOutputElement(
          QStringLiteral("UPAudioOutputElement"),
          [](unifiedprotocol::Platform* platform, EDSConnectionClient* client, const QString& h,
             const QString& d) -> UPTCPCommunication* { return new UPTCPAudioCommunication(platform, client, h, d); },
          connectionClient, host, descriptor)
{
}

UPAudioOutputElement::~UPAudioOutputElement()
{
    // Stopped here, not later in destruction: once this body ends, mvSending is gone and virtual
    // calls no longer reach this class.
    stopThread();
}

UPTCPAudioCommunication* UPAudioOutputElement::communication() const
{
    // The cast holds because the factory in the constructor creates exactly this type; a null
    // pointer stays null.
    return static_cast<UPTCPAudioCommunication*>(tcpCommunication());
}

void UPAudioOutputElement::mpProcessData(EDSScreenGrabberDataBase* item)
{
    UPTCPAudioCommunication* communication = this->communication();
    if (!communication) {
        LOL_WARNING << "[UPAudioOutputElement::mpProcessData] No communication object.";
        return;
    }
    // Muting drops the item here and leaves the connection as it is.
    if (mvSending.load())
        communication->process(EDSScreenGrabberDataWrapper(name(), item));
}

void UPAudioOutputElement::onConnected()
{
    LOL_INFO << "[UPAudioOutputElement::onConnected]";
}
