#pragma once

#include <cstdint>

class IReceiver;

// The process-wide loopback capture (CoreAudio::instance()), driven by its user in this order:
// InitAudioCapParam, SetAudioCapSampleRate, SetAudioCapBufferSize, StartAudioCap; later
// StopAudioCap. Codes: 0 success; −20 no sound server, −30 no default playback endpoint, −40 the
// record stream was refused, −50 no usable sample format (Init); −10 no resampler (rate); −5 no
// receiver, −60/−80/−100 the stream did not start, −110 no thread (Start). A failure leaves the
// capture stopped.
int InitAudioCapParam(uint16_t channels, uint16_t bitsPerSample);
void SetAudioCapBufferSize(int bytes);
int SetAudioCapSampleRate(int rate);
int StartAudioCap(IReceiver* receiver);
void StopAudioCap();
