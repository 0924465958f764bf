/*
 * Passes encoded screen items to the video connection and logs the frame rate about every ten
 * seconds. The constructor gives the base class a factory for the connection object, which
 * communication() then hands back under its concrete type.
 */
#include "upserver/pipeline/UPVideoOutputElement.h"

#include "upserver/pipeline/UPElementMessage.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/pipeline/UPTCPVideoCommunication.h"

#include "eds/EDSScreenGrabberDataWrapper.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace {
constexpr qint64 kFpsReportMs = 10000;
}

UPVideoOutputElement::UPVideoOutputElement(EDSConnectionClient* connectionClient, const QString& host,
                                           const QString& descriptor)
    : UPOutputElement(
          QStringLiteral("UPVideoOutputElement"),
          [](unifiedprotocol::Platform* platform, EDSConnectionClient* client, const QString& h,
             const QString& d) -> UPTCPCommunication* { return new UPTCPVideoCommunication(platform, client, h, d); },
          connectionClient, host, descriptor)
{
    mvFpsTimer.start();
}

UPVideoOutputElement::~UPVideoOutputElement()
{
    // Stops the thread while this class's overrides are still in place; a base destructor no
    // longer reaches them.
    stopThread();
}

UPTCPVideoCommunication* UPVideoOutputElement::communication() const
{
    // The cast holds because the constructor's factory creates no other type; null stays null.
    return static_cast<UPTCPVideoCommunication*>(tcpCommunication());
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
        // Counts items reaching this point, sent or not: 250 in 10020 ms logs 24.9502. The current
        // item is counted after the reset, so it belongs to the next period.
        const double fps = double(mvFrameCount) * 1000.0 / double(mvFpsTimer.elapsed());
        LOL_DEBUG << "[UPVideoOutputElement::mpProcessData] FPS: " << QString::number(fps, 'g', 6);
        mvFpsTimer.restart();
        mvFrameCount = 0;
    }
    ++mvFrameCount;
}

void UPVideoOutputElement::onConnected()
{
    // The connection waits for a key frame after a loss, so the request travels back towards the
    // source to the encoder.
    UPElementMessage message;
    message.direction = UPElementMessage::TowardsSource;
    message.type = UPElementMessage::RestartEncoder;
    mpForwardMessage(&message);
}
