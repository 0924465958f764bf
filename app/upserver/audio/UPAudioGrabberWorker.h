#pragma once

#include "upserver/AudioFormats.h"

#include <QObject>
#include <QString>

#include <memory>

class EDSConnectionClient;
class UPAudioCapture;

// Drives one audio capture in the grabber thread; every slot does nothing without a capture (one
// whose initialisation failed is dropped at construction).
class UPAudioGrabberWorker : public QObject {
    Q_OBJECT
public:
    explicit UPAudioGrabberWorker(std::unique_ptr<UPAudioCapture> capture);
    ~UPAudioGrabberWorker() override;

    // Read from the session's thread: the capture's format is fixed at its construction.
    upserver::AudioGrabberFormat getAudioFormat() const;
    UPAudioCapture* capture() const { return m_capture.get(); }

public slots:
    void setAudioGrabberParameters(QString encryptionKey, QString authenticationKey);
    void setAudioGrabberPaused(bool enable);
    void start();
    void stop();
    void pause();
    void resume();
    void setTcpStreamingParameters(QString ipAddress, EDSConnectionClient* connectionClient);
    void setDescriptor(QString descriptor);

private:
    std::unique_ptr<UPAudioCapture> m_capture;
};
