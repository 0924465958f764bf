#pragma once

#include "eds/EDSAudioRecorder.h"

#include <QSemaphore>
#include <QThread>

class EDSTimestampProvider;

// The recorder's owner in the grabber thread; every operation forwards to the recorder, which
// serialises them with its own lock.
class EDSAudioGrabber : public QObject {
    Q_OBJECT
public:
    EDSAudioGrabber(EDSTimestampProvider* apProxy, std::shared_ptr<wavein::WaveIn> aWaveIn = {});
    ~EDSAudioGrabber() override;

    void mpStartRecording() { mvRecorder->mpStartRecording(); }
    void mpStopRecording() { mvRecorder->mpStopRecording(); }
    bool mpIsRecording() { return mvRecorder->mpIsRecording(); }
    bool mpIsDeviceOpen() { return mvRecorder->mpIsDeviceOpen(); }
    int mpGetAudioCodec() { return mvRecorder->mpGetCodec(); }
    void mpSetAudioCodec(int aCodec) { mvRecorder->mpSetCodec(aCodec); }
    void mpGetFormat(int* aRate, char* aChannels, char* aBits) { mvRecorder->mpGetFormat(aRate, aChannels, aBits); }
    bool mpSetFormat(int aRate, unsigned aChannels, int aBits) { return mvRecorder->mpSetFormat(aRate, aChannels, aBits); }
    QString mpGetCurrentDevice() { return mvRecorder->mpGetSelectedDevice(); }
    std::vector<EDSAudioRecorder::Line> mpGetMixerSourceLines() { return mvRecorder->mpGetMixerSourceLines(); }
    std::vector<EDSAudioRecorder::FormatRecord> mpGetSupportedFormats() { return mvRecorder->mpGetSupportedFormats(); }
    bool mpOpenDevice(const QString& aName) { return mvRecorder->mpOpenDevice(aName); }
    void mpSendAudioHeaders() { mvRecorder->mpSynchronise(); }

signals:
    void sgAudioDataAvailable(QByteArray aByteArray);
    void sgAudioRecorderStatistics(uint aActualSampleRate, uint aExpectedSampleRate);
    void sgIsValidRecordingDeviceChanged(bool aIsValid);

private:
    EDSAudioRecorder* mvRecorder;
};

// The thread with an event loop in which the grabber and its recorder live. The constructor returns
// once the grabber exists.
class EDSAudioGrabberThread : public QThread {
    Q_OBJECT
public:
    // `apServer` receives the blocks in its slot mpOnAudioDataAvailable(QByteArray).
    EDSAudioGrabberThread(QObject* apServer, EDSTimestampProvider* apProxy, std::shared_ptr<wavein::WaveIn> aWaveIn = {});
    ~EDSAudioGrabberThread() override;

    void mpStartRecording();
    void mpStopRecording();
    EDSAudioGrabber* mfGrabber() const { return mvGrabber; }

    int mpGetAudioCodec() { return mvGrabber->mpGetAudioCodec(); }
    void mpGetFormat(int* aRate, char* aChannels, char* aBits) { mvGrabber->mpGetFormat(aRate, aChannels, aBits); }
    QString mpGetCurrentDevice() { return mvGrabber->mpGetCurrentDevice(); }
    std::vector<EDSAudioRecorder::FormatRecord> mpGetSupportedFormats() { return mvGrabber->mpGetSupportedFormats(); }
    bool mpOpenDevice(const QString& aName) { return mvGrabber->mpOpenDevice(aName); }

    bool event(QEvent* apEvent) override { return QObject::event(apEvent); }

public slots:
    void mpOnAudioRecorderStatistics(uint aActualSampleRate, uint aExpectedSampleRate);

signals:
    void sgIsValidRecordingDeviceChanged(bool aIsValid);

protected:
    void run() override;

private:
    QObject* mvServer;
    EDSTimestampProvider* mvProxy;
    std::shared_ptr<wavein::WaveIn> mvWaveIn;
    EDSAudioGrabber* mvGrabber = nullptr;
    QSemaphore mvStarted;
    QMetaObject::Connection mvDataConnection;
    QMetaObject::Connection mvStatisticsConnection;
};
