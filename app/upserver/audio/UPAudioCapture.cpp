/*
 * Turns pipeline state and stream keys into a working chain and supplies device captures with
 * pooled items. Building the chain and changing the keys both go through updateKeys, so the output
 * element gets its keys whichever of the two comes first. A device capture takes an item, stamps
 * and fills it, pushes it into the chain and then drops its own reference.
 */
#include "upserver/audio/UPAudioCapture.h"

#include "upserver/audio/UPAudioGrabberElement.h"
#include "upserver/pipeline/UPAudioGrabberData.h"
#include "upserver/pipeline/UPAudioOutputElement.h"

#include "codecs/EDSTimestampProvider.h"

#include <lol/lol.h>

#include <new>

UPAudioCapture::UPAudioCapture(EDSTimestampProvider* timestampProvider, const QString& ownerName)
    : UPPipeline(timestampProvider), mvOwnerName(ownerName)
{
}

UPAudioCapture::~UPAudioCapture()
{
    // Subclasses stop their device capture first; the chain and the pool go here.
    destroyElements();
}

EDSScreenGrabberDataBase* UPAudioCapture::createData(EDSTimestampProvider* timestampProvider)
{
    return new UPAudioGrabberData(timestampProvider);
}

void UPAudioCapture::createElements()
{
    auto* grabber = new UPAudioGrabberElement();
    addElement(grabber);
    auto* output = new UPAudioOutputElement(connectionClient(), host(), descriptor());
    addElement(output);
    linkElements(grabber, output);
    // Keys may have been set before this output element existed; without this call it would not
    // learn them here.
    updateKeys();
}

void UPAudioCapture::destroyElements()
{
    removeAllElements();
    releasePool();
}

void UPAudioCapture::startElements()
{
    UPPipeline::startElements();
    // Paused is tested before started, so a pipeline that is both gets pauseCapture.
    if (isPaused())
        pauseCapture();
    else if (!isStarted())
        stopCapture();
    else
        startCapture();
    updateKeys();
}

void UPAudioCapture::setKeys(const QString& encryption, const QString& authentication)
{
    encryptionKey = encryption;
    authenticationKey = authentication;
    updateKeys();
    // Applies the state again, so startCapture can be called on a capture that is already running;
    // an override has to tolerate that.
    startElements();
}

void UPAudioCapture::updateKeys()
{
    std::lock_guard<std::mutex> lock(keyMutex);
    auto* output = dynamic_cast<UPAudioOutputElement*>(element(QStringLiteral("UPAudioOutputElement")));
    // With one key empty the output element is not touched at all.
    if (output && !encryptionKey.isEmpty() && !authenticationKey.isEmpty())
        output->mpSetKeys(encryptionKey, authenticationKey);
}

void UPAudioCapture::setOutputPaused(bool paused)
{
    if (auto* output = dynamic_cast<UPAudioOutputElement*>(element(QStringLiteral("UPAudioOutputElement"))))
        output->setMuted(paused);
}

UPData* UPAudioCapture::getFreeData()
{
    auto* item = static_cast<UPData*>(getData());
    // The reference belongs to the caller, who gives it back with mpUnRef under the same owner
    // name.
    if (item)
        item->mpRef(mvOwnerName);
    return item;
}

UPData* UPAudioCapture::getWaveData(unsigned size)
{
    UPData* item = getFreeData();
    if (!item)
        return nullptr;
    // A 4850-byte buffer serves requests for 4850 or 16 bytes; 4851 replaces it. A request for 0
    // bytes accepts an item without a buffer.
    if (unsigned(item->payloadCapacity) >= size && (item->payload || size == 0))
        return item;
    // A payload the item does not own is replaced but not deleted. The old content is not carried
    // over.
    if (item->ownsPayload)
        delete[] item->payload;
    item->payload = new (std::nothrow) uint8_t[size];
    item->ownsPayload = item->payload != nullptr;
    if (!item->payload) {
        LOL_ERROR << "[UPAudioCapture::getWaveData] Buffer creation failed.";
        item->payloadCapacity = 0;
        item->mpUnRef(mvOwnerName);
        return nullptr;
    }
    item->payloadCapacity = int(size);
    return item;
}

upserver::AudioGrabberFormat UPAudioCapture::getAudioFormat() const
{
    return upserver::AudioGrabberFormat{1, sampleRate, channelCount, EDSCommon::LPCM};
}

// Leaves the payload and payloadSize to the caller.
void UPAudioCapture::stampItem(UPAudioGrabberData* item, uint32_t itemTimestamp, uint64_t timestamp,
                               uint8_t lastByte) const
{
    item->timestamp = itemTimestamp;
    UPAudioGrabberData::AudioHeader& h = item->audioHeader;
    h.headerWord = 0;
    h.headerByte1 = 0;
    h.headerByte2 = 0;
    h.headerByte3 = 0;
    h.timestamp = timestamp;
    h.sampleRate = uint32_t(sampleRate);
    h.channelCount = uint8_t(channelCount);
    h.bitsPerSample = uint8_t(bitsPerSample);
    h.lastByte = lastByte;
}
