/*
 * Passes items and messages along a chain of elements. Items go towards mvNext, requests for free
 * items go towards mvPrevious, and messages go either way by their direction. Disabling an element
 * lets items through unprocessed but stops messages.
 */
#include "upserver/pipeline/UPElement.h"

#include "upserver/pipeline/UPElementMessage.h"

#include "eds/EDSScreenGrabberDataBase.h"

const QString UPElement::kFreeDataOwner = QStringLiteral("GrabFreeData");

UPElement::UPElement(const QString& name) : mvName(name) {}

UPElement::~UPElement() = default;

void UPElement::mpSetEnabled(bool enabled)
{
    mvEnabled.store(enabled);
}

void UPElement::mpPushData(EDSScreenGrabberDataBase* item)
{
    if (!item)
        return;
    // Keeps the item alive until the elements after this one have returned, even if one of them
    // releases its own reference.
    item->mpRef(mvName);
    if (isEnabled())
        mpProcessData(item);
    if (mvNext)
        mvNext->mpPushData(item);
    item->mpUnRef(mvName);
}

EDSScreenGrabberDataBase* UPElement::mpGetFreeData()
{
    // The request climbs until an override answers it; at the head of the chain the result is
    // null.
    return mvPrevious ? mvPrevious->mpGetFreeData() : nullptr;
}

void UPElement::mpSendMessage(UPElementMessage* message)
{
    if (!message || !isEnabled())
        return;
    // A true result means the message is consumed and goes no further.
    if (!mpProcessMessage(message))
        mpForwardMessage(message);
}

void UPElement::mpProcessData(EDSScreenGrabberDataBase*) {}

bool UPElement::mpProcessMessage(UPElementMessage*)
{
    return false;
}

void UPElement::mpForwardMessage(UPElementMessage* message)
{
    if (!message || !isEnabled())
        return;
    if (message->direction == UPElementMessage::TowardsSink) {
        if (mvNext)
            mvNext->mpSendMessage(message);
    } else if (message->direction == UPElementMessage::TowardsSource) {
        if (mvPrevious)
            mvPrevious->mpSendMessage(message);
    }
}

void UPElement::setLoadFactor(float factor)
{
    if (mvLoadFactor.load() != factor)
        mvLoadFactor.store(factor);
}
