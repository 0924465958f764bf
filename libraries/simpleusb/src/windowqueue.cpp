// The window queue (a ring of slots for a sliding range of ids) and the reorder queue over it.
#include "internal.h"

namespace {

// The index of id in the current window, or false; call under the queue's mutex.
bool indexOf(const simpleusb_windowqueue_t* self, uint32_t id, uint32_t* index)
{
    // On false, *index is left as it was, so callers must test the result before they use the
    // index.
    if (!susb_inWindow(id, self->firstPacketId, self->windowSize))
        return false;
    // Unsigned subtraction keeps the distance right when ids wrap past 0xFFFFFFFF. With windowSize
    // 5, firstIndex 3 and firstPacketId 10, id 11 has d = 1, below the 2 slots left before the
    // end, and maps to slot 4; id 13 has d = 3 and wraps round to slot 3 + 3 - 5 = 1.
    const uint32_t d = id - self->firstPacketId;
    *index = d < self->windowSize - self->firstIndex ? self->firstIndex + d : self->firstIndex + d - self->windowSize;
    return true;
}

// Empties a slot that left the window and gives it the id it stands for in the new one. The new
// first id and index come in as arguments because self still describes the old window while
// moveWindow loops. Call under the queue's mutex.
void relabel(simpleusb_windowqueue_t* self, uint32_t index, uint32_t newFirstId, uint32_t newFirstIndex)
{
    simpleusb_windowqueue_slot_t& slot = self->packets[index];
    // The count drops only for a slot that was occupied, which keeps occupiedCount equal to the
    // number of set flags.
    if (slot.occupied) {
        slot.occupied = false;
        --self->occupiedCount;
    }
    simpleusb_packet_t& packet = slot.packet->packet;
    packet.header.packetId =
        simpleusb_windowqueue_helper_arrayIndexToPacketId(index, newFirstId, newFirstIndex, self->windowSize);
    packet.header.payloadSize = 0;
    packet.header.type = simpleusbPacketData;
    simpleusb_packet_storeHeader(&packet);
}

} // namespace

// Returns null when an allocation fails. Each failure after the first goes through destroy, which
// copes with a half-built queue.
simpleusb_windowqueue_t* simpleusb_windowqueue_create(uint32_t windowSize, uint32_t packetSize)
{
    auto* self = susb_new<simpleusb_windowqueue_t>();
    if (!self) {
        SUSB_ERROR("(self != NULL)");
        return nullptr;
    }
    self->windowSize = windowSize;
    self->packets = static_cast<simpleusb_windowqueue_slot_t*>(osa_malloc(sizeof(simpleusb_windowqueue_slot_t) * windowSize));
    if (!self->packets) {
        SUSB_ERROR("(self->packets != NULL)");
        simpleusb_windowqueue_destroy(self);
        return nullptr;
    }
    // osa_malloc hands back raw memory, so all slots are constructed before the next step that can
    // fail: destroy visits all windowSize of them, even when creation stopped halfway.
    for (uint32_t i = 0; i < windowSize; ++i)
        new (&self->packets[i]) simpleusb_windowqueue_slot_t();
    self->mutex = osa_mutex_create();
    if (!self->mutex) {
        SUSB_ERROR("(self->mutex != NULL)");
        simpleusb_windowqueue_destroy(self);
        return nullptr;
    }
    for (uint32_t i = 0; i < windowSize; ++i) {
        self->packets[i].packet = simpleusb_packet_container_create(packetSize, nullptr, nullptr);
        if (!self->packets[i].packet) {
            SUSB_ERROR("(self->packets[i].packet != NULL)");
            simpleusb_windowqueue_destroy(self);
            return nullptr;
        }
        simpleusb_packet_t& packet = self->packets[i].packet->packet;
        // Slot i starts with id i, the labelling of a window whose first id and first index are
        // both 0.
        packet.header.packetId = i;
        packet.header.type = simpleusbPacketData;
        simpleusb_packet_storeHeader(&packet);
    }
    return self;
}

// Accepts null and a queue that create gave up on. It takes no lock, so no other thread may still
// be using the queue. The containers go before the array that holds the pointers to them.
void simpleusb_windowqueue_destroy(simpleusb_windowqueue_t* self)
{
    if (!self)
        return;
    if (self->packets) {
        for (uint32_t i = 0; i < self->windowSize; ++i)
            simpleusb_packet_container_destroy(self->packets[i].packet);
        osa_free(self->packets);
    }
    if (self->mutex)
        osa_mutex_destroy(self->mutex);
    susb_delete(self);
}

// Returns null for an id outside the window. The slot's memory lasts until destroy, but the lock
// is gone on return, so a later moveWindow can relabel the packet behind the pointer. Use
// withPacket where the window must stand still meanwhile.
simpleusb_packet_t* simpleusb_windowqueue_getPacket(simpleusb_windowqueue_t* self, uint32_t id)
{
    osa_mutex_lock(self->mutex, osaWaitForever);
    uint32_t index = 0;
    simpleusb_packet_t* packet = indexOf(self, id, &index) ? &self->packets[index].packet->packet : nullptr;
    osa_mutex_unlock(self->mutex);
    return packet;
}

// Runs fn with the mutex held, so the packet keeps its id and content until fn returns. Outside
// the window fn is not called and the result is false. Calls from fn into this queue would take
// the same mutex again.
bool simpleusb_windowqueue_withPacket(simpleusb_windowqueue_t* self, uint32_t id,
                                      void (*fn)(void* context, simpleusb_packet_t* packet), void* context)
{
    osa_mutex_lock(self->mutex, osaWaitForever);
    uint32_t index = 0;
    const bool inside = indexOf(self, id, &index);
    if (inside)
        fn(context, &self->packets[index].packet->packet);
    osa_mutex_unlock(self->mutex);
    return inside;
}

void simpleusb_windowqueue_markOccupied(simpleusb_windowqueue_t* self, uint32_t id)
{
    osa_mutex_lock(self->mutex, osaWaitForever);
    uint32_t index = 0;
    // Marking an id twice counts it once, and an id outside the window is ignored.
    if (indexOf(self, id, &index) && !self->packets[index].occupied) {
        self->packets[index].occupied = true;
        ++self->occupiedCount;
    }
    osa_mutex_unlock(self->mutex);
}

// An id outside the window counts as not occupied, which also ends the delivery loop in
// pushPacket.
bool simpleusb_windowqueue_isOccupied(simpleusb_windowqueue_t* self, uint32_t id)
{
    osa_mutex_lock(self->mutex, osaWaitForever);
    uint32_t index = 0;
    const bool occupied = indexOf(self, id, &index) && self->packets[index].occupied;
    osa_mutex_unlock(self->mutex);
    return occupied;
}

uint32_t simpleusb_windowqueue_getOccupiedCount(simpleusb_windowqueue_t* self)
{
    osa_mutex_lock(self->mutex, osaWaitForever);
    const uint32_t count = self->occupiedCount;
    osa_mutex_unlock(self->mutex);
    return count;
}

uint32_t simpleusb_windowqueue_getFirstPacketId(simpleusb_windowqueue_t* self)
{
    osa_mutex_lock(self->mutex, osaWaitForever);
    const uint32_t id = self->firstPacketId;
    osa_mutex_unlock(self->mutex);
    return id;
}

// The inverse of indexOf, for a window given by its arguments rather than by a queue, so that
// moveWindow can label slots before it stores the new window.
uint32_t simpleusb_windowqueue_helper_arrayIndexToPacketId(uint32_t index, uint32_t firstPacketId, uint32_t firstIndex,
                                                           uint32_t windowSize)
{
    if (index >= windowSize) {
        SUSB_ERROR("The index (%u) must be smaller than the windowSize (%u)", index, windowSize);
        SUSB_ERROR("index < windowSize");
        return 0;
    }
    if (index == firstIndex)
        return firstPacketId;
    if (index > firstIndex)
        return firstPacketId + (index - firstIndex);
    // Slots before firstIndex hold the ids that wrapped round the end of the ring. With windowSize
    // 5, firstIndex 3 and firstPacketId 10, slot 1 gives 10 + 5 + 1 - 3 = 13.
    return firstPacketId + windowSize + index - firstIndex;
}

// The new first index is computed under the lock, from the window it changes, so that two moves
// racing each other cannot use an index of a window that no longer exists.
void simpleusb_windowqueue_moveWindow(simpleusb_windowqueue_t* self, uint32_t newFirstPacketId)
{
    osa_mutex_lock(self->mutex, osaWaitForever);
    uint32_t newFirstIndex = 0;
    if (!indexOf(self, newFirstPacketId, &newFirstIndex)) {
        // The new first id lies outside the old window, so no slot can be kept: all are emptied
        // and numbered afresh from slot 0.
        newFirstIndex = 0;
        for (uint32_t i = 0; i < self->windowSize; ++i)
            relabel(self, i, newFirstPacketId, newFirstIndex);
    } else if (newFirstIndex > self->firstIndex) {
        // Only the slots that fell out of the window are relabelled. With windowSize 5, first id
        // 10 in slot 0 and a move to 12, slots 0 and 1 become 15 and 16, while 12 to 14 stay where
        // they are with their data.
        for (uint32_t i = self->firstIndex; i < newFirstIndex; ++i)
            relabel(self, i, newFirstPacketId, newFirstIndex);
    } else {
        // The slots to give up wrap round the end of the ring. With windowSize 5, first id 10 in
        // slot 3 and a move to 13 in slot 1, slots 3, 4 and 0 become 15, 16 and 17. A move to the
        // id that is already first also comes here and empties the whole ring.
        for (uint32_t i = self->firstIndex; i < self->windowSize; ++i)
            relabel(self, i, newFirstPacketId, newFirstIndex);
        for (uint32_t i = 0; i < newFirstIndex; ++i)
            relabel(self, i, newFirstPacketId, newFirstIndex);
    }
    // Stored last, since indexOf and the loops above still need the old window.
    self->firstPacketId = newFirstPacketId;
    self->firstIndex = newFirstIndex;
    osa_mutex_unlock(self->mutex);
}

simpleusb_reorderqueue_t* simpleusb_reorderqueue_create(uint32_t windowSize, uint32_t packetSize,
                                                        simpleusb_copyFunction_t copy)
{
    auto* self = susb_new<simpleusb_reorderqueue_t>();
    if (!self) {
        SUSB_ERROR("(self != NULL)");
        return nullptr;
    }
    self->copyFunction = copy ? copy : simpleusb_defaultCopy;
    self->windowQueue = simpleusb_windowqueue_create(windowSize, packetSize);
    if (!self->windowQueue) {
        SUSB_ERROR("(self->windowQueue != NULL)");
        simpleusb_reorderqueue_destroy(self);
        return nullptr;
    }
    self->mutex = osa_mutex_create();
    if (!self->mutex) {
        SUSB_ERROR("(self->mutex != NULL)");
        simpleusb_reorderqueue_destroy(self);
        return nullptr;
    }
    // Comes last because reset takes the mutex and moves the window queue, so both must exist.
    simpleusb_reorderqueue_reset(self, 0);
    return self;
}

void simpleusb_reorderqueue_destroy(simpleusb_reorderqueue_t* self)
{
    if (!self)
        return;
    simpleusb_windowqueue_destroy(self->windowQueue);
    if (self->mutex)
        osa_mutex_destroy(self->mutex);
    susb_delete(self);
}

// Makes id the last one taken as received, so pushPacket expects id + 1 next, and drops what was
// queued. The window starts at id itself until the first delivery moves it on.
void simpleusb_reorderqueue_reset(simpleusb_reorderqueue_t* self, uint32_t id)
{
    if (osa_mutex_lock(self->mutex, osaWaitForever) != osaStatusOK) {
        SUSB_ERROR("Failed to take reorderqueue mutex");
        return;
    }
    self->lastInOrderPacketId = id;
    self->lastDeliveredPacketId = id;
    simpleusb_windowqueue_moveWindow(self->windowQueue, id);
    osa_mutex_unlock(self->mutex);
}

uint32_t simpleusb_reorderqueue_getLastInOrderPacketId(simpleusb_reorderqueue_t* self) { return self->lastInOrderPacketId; }

namespace {

// Hands one packet to the callback and moves the window past it; call with the reorder queue's
// mutex held.
void deliverOne(simpleusb_reorderqueue_t* self, simpleusb_packet_t* packet)
{
    const uint32_t id = packet->header.packetId;
    // Must run before the window moves: a queued packet is the slot itself, and moveWindow would
    // set its payload size to 0 and give it a new id.
    if (self->deliverCallback)
        self->deliverCallback(self->deliverUserData, packet);
    self->lastDeliveredPacketId = id;
    simpleusb_windowqueue_moveWindow(self->windowQueue, id + 1);
}

bool storePacketInQueue(simpleusb_reorderqueue_t* self, const simpleusb_packet_t* packet)
{
    simpleusb_packet_t* slot = simpleusb_windowqueue_getPacket(self->windowQueue, packet->header.packetId);
    if (!slot) {
        SIMPLEUSB_TRACE_AT(4, "ERROR", "simpleusb_reorderqueue_helper_storePacketInQueue",
                           "Received packetId %d outside the window", int(packet->header.packetId));
        return false;
    }
    if (!simpleusb_packet_copy(slot, packet, self->copyFunction))
        return false;
    // Marked only after the copy succeeded, so an occupied slot holds a complete packet and a
    // failed copy leaves it empty.
    simpleusb_windowqueue_markOccupied(self->windowQueue, packet->header.packetId);
    return true;
}

} // namespace

// Delivers packets in id order and keeps early ones until the gap closes. With 10 as the last id,
// 12 and 13 are stored; when 11 comes, 11, 12 and 13 are delivered in one call and the last id
// becomes 13. Returns false if the mutex cannot be taken or an early packet cannot be stored.
bool simpleusb_reorderqueue_pushPacket(simpleusb_reorderqueue_t* self, simpleusb_packet_t* packet)
{
    if (osa_mutex_lock(self->mutex, osaWaitForever) != osaStatusOK) {
        SUSB_ERROR("Failed to take reorderqueue mutex");
        return false;
    }
    const uint32_t expected = self->lastInOrderPacketId + 1;
    bool result = true;
    if (packet->header.packetId == expected) {
        deliverOne(self, packet);
        self->lastInOrderPacketId = expected;
        uint32_t q = expected + 1;
        // Each delivery has moved the window so that q is its first id; the loop stops at the
        // first id that has not arrived.
        while (simpleusb_windowqueue_isOccupied(self->windowQueue, q)) {
            self->lastInOrderPacketId = q;
            deliverOne(self, simpleusb_windowqueue_getPacket(self->windowQueue, q));
            ++q;
        }
        // Packets still queued lie beyond a further gap that starts at q, so q alone is requested.
        if (simpleusb_windowqueue_getOccupiedCount(self->windowQueue) != 0 && self->resendCallback)
            self->resendCallback(self->resendUserData, q, q);
    } else {
        // Tested before storing, which would raise the count: an empty queue means that this
        // packet is the first beyond the gap. Later early packets find the queue filled and add no
        // request of their own.
        if (simpleusb_windowqueue_getOccupiedCount(self->windowQueue) == 0 && self->resendCallback)
            self->resendCallback(self->resendUserData, expected, expected);
        result = storePacketInQueue(self, packet);
    }
    osa_mutex_unlock(self->mutex);
    return result;
}
