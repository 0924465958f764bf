#pragma once

#include "calendar_service/mapi/Mapi.h"

#include <string>

namespace fakemapi {

using namespace calendar_service::mapi;

// MAPI's memory: a buffer and the buffers chained to it with allocateMore go with one freeBuffer.
SCODE allocateBuffer(ULONG size, void** buffer);
SCODE allocateMore(ULONG size, void* object, void** buffer);
ULONG freeBuffer(void* buffer);

// Copies into memory chained to `object`.
char16_t* copyText(const std::u16string& text, void* object);
std::uint8_t* copyBytes(const std::string& bytes, void* object);

// What a test may ask the store about itself: buffers and objects not yet given back, and a
// journal of the calls worth checking (one line each).
int liveBuffers();
int liveObjects();
void objectMade();
void objectGone();
void journal(const std::string& line);
std::string journalText();
void clearJournal();

} // namespace fakemapi
