/*
 * Gives each update a process-wide serial, counted from 0, and frees the picture it owns.
 */
#include "codecs/EDSFrameUpdate.h"

#include "codecs/EDSFrameUpdateImage.h"

#include <atomic>

namespace {
std::atomic<int> g_serial{0};
}

EDSFrameUpdate::EDSFrameUpdate() : mvImage(new EDSFrameUpdateImage), mvSerial(g_serial.fetch_add(1)) {}

EDSFrameUpdate::~EDSFrameUpdate()
{
    mvImage->clear();
    delete mvImage;
}
