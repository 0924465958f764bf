#include "eds/EDSAudioGrabber.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

EDSAudioGrabber::EDSAudioGrabber(EDSTimestampProvider* apProxy, std::shared_ptr<wavein::WaveIn> aWaveIn)
    : mvRecorder(new EDSAudioRecorder(apProxy, std::move(aWaveIn)))
{
    connect(mvRecorder, &EDSAudioRecorder::sgAudioDataAvailable, this, &EDSAudioGrabber::sgAudioDataAvailable);
    connect(mvRecorder, &EDSAudioRecorder::sgAudioRecorderStatistics, this, &EDSAudioGrabber::sgAudioRecorderStatistics);
    connect(mvRecorder, &EDSAudioRecorder::sgIsValidRecordingDeviceChanged, this,
            &EDSAudioGrabber::sgIsValidRecordingDeviceChanged);
}

EDSAudioGrabber::~EDSAudioGrabber()
{
    mvRecorder->mpStopRecording();
    delete mvRecorder;
}

EDSAudioGrabberThread::EDSAudioGrabberThread(QObject* apServer, EDSTimestampProvider* apProxy,
                                             std::shared_ptr<wavein::WaveIn> aWaveIn)
    : mvServer(apServer), mvProxy(apProxy), mvWaveIn(std::move(aWaveIn))
{
    start(QThread::InheritPriority);
    mvStarted.acquire();
}

EDSAudioGrabberThread::~EDSAudioGrabberThread()
{
    exit(0);
    wait();
}

void EDSAudioGrabberThread::run()
{
    mvGrabber = new EDSAudioGrabber(mvProxy, mvWaveIn);
    connect(mvGrabber, &EDSAudioGrabber::sgIsValidRecordingDeviceChanged, this,
            &EDSAudioGrabberThread::sgIsValidRecordingDeviceChanged);
    mvStarted.release();
    exec();
    delete mvGrabber;
    mvGrabber = nullptr;
}

void EDSAudioGrabberThread::mpStartRecording()
{
    if (mvGrabber->mpIsRecording())
        return;
    LOL_DEBUG << "Starting recording audio.";
    // A start that did not take left its connections: never two of each.
    disconnect(mvDataConnection);
    disconnect(mvStatisticsConnection);
    if (mvServer)
        mvDataConnection = connect(mvGrabber, SIGNAL(sgAudioDataAvailable(QByteArray)), mvServer,
                                   SLOT(mpOnAudioDataAvailable(QByteArray)), Qt::AutoConnection);
    mvStatisticsConnection = connect(mvGrabber, &EDSAudioGrabber::sgAudioRecorderStatistics, this,
                                     &EDSAudioGrabberThread::mpOnAudioRecorderStatistics, Qt::AutoConnection);
    mvGrabber->mpStartRecording();
}

void EDSAudioGrabberThread::mpStopRecording()
{
    if (!mvGrabber->mpIsRecording())
        return;
    LOL_DEBUG << "Stopping recording audio.";
    disconnect(mvDataConnection);
    disconnect(mvStatisticsConnection);
    mvGrabber->mpStopRecording();
}

void EDSAudioGrabberThread::mpOnAudioRecorderStatistics(uint aActualSampleRate, uint aExpectedSampleRate)
{
    LOL_DEBUG << "Audio recorder statistics:";
    LOL_DEBUG << "  --> Actual sample rate: " << aActualSampleRate << ".";
    LOL_DEBUG << "  --> Expected sample rate: " << aExpectedSampleRate << ".";
}
