#include "content_source/audio/LoopbackAudioCapture.h"

#include "content_source/audio/CoreAudio.h"

int InitAudioCapParam(uint16_t channels, uint16_t bitsPerSample)
{
    return CoreAudio::instance().Init(channels, bitsPerSample);
}

void SetAudioCapBufferSize(int bytes)
{
    CoreAudio::instance().SetBufferSize(bytes);
}

int SetAudioCapSampleRate(int rate)
{
    return CoreAudio::instance().SetSampleRate(rate);
}

int StartAudioCap(IReceiver* receiver)
{
    return CoreAudio::instance().Start(receiver);
}

void StopAudioCap()
{
    CoreAudio::instance().Stop();
}
