/*
 * Hands each call to the capture it owns and keeps no state besides that pointer. Whether there is
 * a capture is settled in the constructor, which runs initAudioCapture; afterwards the pointer no
 * longer changes.
 */
#include "upserver/audio/UPAudioGrabberWorker.h"

#include "upserver/audio/UPAudioCapture.h"

UPAudioGrabberWorker::UPAudioGrabberWorker(std::unique_ptr<UPAudioCapture> capture) : m_capture(std::move(capture))
{
    if (m_capture && !m_capture->initAudioCapture())
        m_capture.reset();
}

// Defined here because the header only forward-declares UPAudioCapture, and unique_ptr needs the
// complete type to delete it.
UPAudioGrabberWorker::~UPAudioGrabberWorker() = default;

upserver::AudioGrabberFormat UPAudioGrabberWorker::getAudioFormat() const
{
    return m_capture ? m_capture->getAudioFormat() : upserver::AudioGrabberFormat{0, 0, 0, EDSCommon::Unknown};
}

void UPAudioGrabberWorker::setAudioGrabberParameters(QString encryptionKey, QString authenticationKey)
{
    if (m_capture)
        m_capture->setKeys(encryptionKey, authenticationKey);
}

// Unlike pause, this reaches only the output element: the device goes on capturing, and a playback
// mute set by the capture stays.
void UPAudioGrabberWorker::setAudioGrabberPaused(bool enable)
{
    if (m_capture)
        m_capture->setOutputPaused(enable);
}

void UPAudioGrabberWorker::start()
{
    if (m_capture)
        m_capture->start();
}

void UPAudioGrabberWorker::stop()
{
    if (m_capture)
        m_capture->stop();
}

void UPAudioGrabberWorker::pause()
{
    if (m_capture)
        m_capture->pause();
}

void UPAudioGrabberWorker::resume()
{
    if (m_capture)
        m_capture->resume();
}

void UPAudioGrabberWorker::setTcpStreamingParameters(QString ipAddress, EDSConnectionClient* connectionClient)
{
    if (m_capture)
        m_capture->setTcpStreamingParameters(ipAddress, connectionClient);
}

void UPAudioGrabberWorker::setDescriptor(QString descriptor)
{
    if (m_capture)
        m_capture->setDescriptor(descriptor);
}
