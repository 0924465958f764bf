// The datastream with its packetizer, acknowledgements (keep-alive) and resend requests.
#include "internal.h"

#include <algorithm>

// Cuts outgoing bytes into packets, tracks which of them the peer has acknowledged, and keeps
// incoming packets flowing in order. Sent data goes from the packetizer, which fills one slot of
// the resend queue at a time, through sendFilledPacket to the endpoint; the slot stays occupied
// until an acknowledgement moves the send window. Received data goes through the reorder queue to
// deliver, which advances the last in-order id that the ACK component reports back. A semaphore
// counts the free places of the send window, so senders block in setNewTargetPacket when it is
// full. simpleusb_datastream_start must set the ids, the window and the semaphore before a
// connection carries data.
void simpleusb_connection_lostFromKeepAlive(simpleusb_connection_t* connection);

// ---------------------------------------------------------------------------------------------
// ACK component. Its flags, counter and last ACK sent are shared by the receive path, the timer
// thread and every sender: atomics.

namespace {
void ackTimerExpired(void* context) { simpleusb_ack_tick(static_cast<simpleusb_ack_t*>(context)); }
} // namespace

simpleusb_ack_t* simpleusb_ack_create(simpleusb_endpoint_t* endpoint)
{
    auto* self = susb_new<simpleusb_ack_t>();
    if (!self) {
        SUSB_ERROR("(self != NULL)");
        return nullptr;
    }
    self->endpoint = endpoint;
    self->ackTimeoutTimer = osa_timer_create(osaTimerPeriodic, ackTimerExpired, self);
    if (!self->ackTimeoutTimer) {
        SUSB_ERROR("(self->ackTimeoutTimer != NULL)");
        susb_delete(self);
        return nullptr;
    }
    // The timer runs from creation on, before a connection is attached; ticks do nothing until the
    // endpoint is connected.
    osa_timer_start(self->ackTimeoutTimer, 100);
    return self;
}

// Clears the pointer after destroying the timer, so a second call does nothing. Teardown relies on
// this: the timer is stopped early and simpleusb_ack_destroy calls this again later.
void simpleusb_ack_stopTimer(simpleusb_ack_t* self)
{
    if (self && self->ackTimeoutTimer) {
        osa_timer_destroy(self->ackTimeoutTimer);
        self->ackTimeoutTimer = nullptr;
    }
}

void simpleusb_ack_destroy(simpleusb_ack_t* self)
{
    if (!self)
        return;
    simpleusb_ack_stopTimer(self);
    susb_delete(self);
}

void simpleusb_ack_attachConnection(simpleusb_ack_t* self, simpleusb_connection_t* connection) { self->connection = connection; }

// Sends an ACK early once more than a quarter of the window is unacknowledged, instead of waiting
// for the next tick. With windowSize 64 the limit is 64 * 25 / 100 = 16, so the 17th
// unacknowledged packet triggers it; with windowSize 3 the limit is 0 and one is enough. The
// unsigned difference holds across the wrap of the ids: last in-order id 2 and lastAckSent
// 0xFFFFFFFE give 4.
void simpleusb_ack_packetReceived(simpleusb_ack_t* self)
{
    self->packetReceived = true;
    const uint32_t unacknowledged = self->endpoint->lastInOrderReceivedPacketId - self->lastAckSent;
    if (unacknowledged > self->endpoint->windowSize * 25 / 100)
        simpleusb_ack_sendAck(self);
}

// Called for outgoing units of whatever type, not just ACKs, because the header of each carries an
// acknowledged id. It therefore spares the next tick its own ACK and restarts the count of
// unacknowledged packets.
void simpleusb_ack_packetSent(simpleusb_ack_t* self)
{
    self->ackSent = true;
    self->lastAckSent = self->endpoint->lastInOrderReceivedPacketId.load();
}

// Marks the peer as alive without checking whether an ACK is due, for callers that have only
// looked at a header.
void simpleusb_ack_alive(simpleusb_ack_t* self) { self->packetReceived = true; }

// Takes the peer's starting id as already acknowledged, so that the first packet of a new
// connection counts as one unacknowledged packet and not as the distance from the previous
// connection's ids.
void simpleusb_ack_reset(simpleusb_ack_t* self, uint32_t id)
{
    self->lastAckSent = id;
    self->keepAliveCounter = 0;
}

simpleusb_status_t simpleusb_ack_sendAck(simpleusb_ack_t* self)
{
    simpleusb_endpoint_t* endpoint = self->endpoint;
    if (!endpoint->isConnected)
        return simpleusbStatusNotConnected;
    // Read before the wait for the working packet. Ids delivered during that wait still count as
    // unacknowledged afterwards, which costs at most an extra ACK; reading the id after the send
    // could mark a packet as acknowledged that the ACK did not cover.
    const uint32_t v = endpoint->lastInOrderReceivedPacketId;
    simpleusb_packet_t* packet = simpleusb_endpoint_takeWorkingPacket(endpoint, osaWaitForever);
    if (!packet)
        return simpleusbStatusResourceBusy;
    packet->header.type = simpleusbPacketAck;
    // An ACK goes out under the current packet id and uses up no new one. The peer compares that
    // id with its own last in-order id to notice data packets that it has missed.
    const simpleusb_status_t status = simpleusb_endpoint_sendPacket(endpoint, packet, currentPacketId, osaWaitForever);
    if (status == simpleusbStatusOK)
        self->lastAckSent = v;
    simpleusb_endpoint_releaseWorkingPacket(endpoint);
    return status;
}

// Counts consecutive ticks without a sign of life from the peer. The warnings come at 20 and 30,
// and the 41st silent tick reports the connection as lost. At the timer period of 100 that is 4100
// time units of silence.
void simpleusb_ack_incrementKeepAliveCounterAndDisconnectIfExceeded(simpleusb_ack_t* self)
{
    const uint8_t counter = ++self->keepAliveCounter;
    if (counter == 20 || counter == 30)
        SUSB_WARNING("ack %p: Keep alive counter has reached %d", static_cast<void*>(self), int(counter));
    simpleusb_connection_t* connection = self->connection;
    // The connection is null before simpleusb_ack_attachConnection and again during teardown; in
    // both phases no disconnect may be started.
    if (counter > 40 && connection) {
        SUSB_ERROR("ack %p: Keep alive counter reached: disconnecting", static_cast<void*>(self));
        simpleusb_connection_lostFromKeepAlive(connection);
        self->keepAliveCounter = 0;
    }
}

void simpleusb_ack_tick(simpleusb_ack_t* self)
{
    if (!self->endpoint->isConnected)
        return;
    // The exchange reads and clears the flag in one step, so a packet arriving at the same moment
    // is counted in this tick or the next and is not lost between a read and a separate clear.
    if (self->packetReceived.exchange(false))
        self->keepAliveCounter = 0;
    else
        simpleusb_ack_incrementKeepAliveCounterAndDisconnectIfExceeded(self);
    // An ACK of its own is needed only if nothing was sent since the previous tick. It also keeps
    // the peer's keep-alive counter from running up while there is no data to send.
    if (!self->ackSent.exchange(false))
        simpleusb_ack_sendAck(self);
}

// ---------------------------------------------------------------------------------------------
// Resend-request component: one outstanding id at a time.

simpleusb_resendrequest_t* simpleusb_resendrequest_create(simpleusb_endpoint_t* endpoint, osaTimerCallback timer_cb,
                                                          void* context)
{
    if (!(endpoint != nullptr)) {
        SUSB_ERROR("(endpoint != NULL)");
        return nullptr;
    }
    if (!(timer_cb != nullptr)) {
        SUSB_ERROR("(timer_cb != NULL)");
        return nullptr;
    }
    auto* self = susb_new<simpleusb_resendrequest_t>();
    if (!self) {
        SUSB_ERROR("(self != NULL)");
        return nullptr;
    }
    self->endpoint = endpoint;
    // One-shot, because every repetition is decided anew: the expiry checks whether the id is
    // still missing, and sendExistingRawRequest starts the timer again.
    self->timer = osa_timer_create(osaTimerOneShot, timer_cb, context);
    if (!self->timer) {
        SUSB_ERROR("(self->timer != NULL)");
        susb_delete(self);
        return nullptr;
    }
    return self;
}

void simpleusb_resendrequest_destroy(simpleusb_resendrequest_t* self)
{
    if (!self)
        return;
    osa_timer_destroy(self->timer);
    susb_delete(self);
}

void simpleusb_resendrequest_cancel(simpleusb_resendrequest_t* self)
{
    // The flag is cleared before the timer is stopped, so an expiry that is already under way
    // finds it false and sends nothing.
    self->active = false;
    osa_timer_stop(self->timer);
}

// Starts a request for one missing id. Asking again for the id already outstanding returns
// ResourceBusy and leaves its timer running, so repeated detection of the same gap does not flood
// the peer. A different id replaces the outstanding one.
simpleusb_status_t simpleusb_resendrequest_send(simpleusb_resendrequest_t* self, uint32_t first, uint32_t last)
{
    if (!self->endpoint->isConnected) {
        self->active = false;
        return simpleusbStatusNotConnected;
    }
    if (self->active) {
        if (self->firstId == first)
            return simpleusbStatusResourceBusy;
        simpleusb_resendrequest_cancel(self);
    }
    if (first != last) {
        SUSB_ERROR("Currently there is only support for a from - to range of size 1 -> from == to");
        return simpleusbStatusInvalidParameter;
    }
    self->firstId = first;
    self->lastId = last;
    return simpleusb_resendrequest_sendExistingRawRequest(self);
}

// Sends the stored range, both for a new request and for a repeat after the timer expired; firstId
// and lastId must be set before.
simpleusb_status_t simpleusb_resendrequest_sendExistingRawRequest(simpleusb_resendrequest_t* self)
{
    simpleusb_endpoint_t* endpoint = self->endpoint;
    osa_timer_stop(self->timer);
    // Set before the wait for the working packet, so that
    // simpleusb_resendrequest_dataPacketArrived can cancel the request during that wait. The test
    // after the wait depends on this order.
    self->active = true;
    simpleusb_packet_t* packet = simpleusb_endpoint_takeWorkingPacket(endpoint, osaWaitForever);
    if (!packet) {
        SUSB_ERROR("Failed to obtain resend request packet");
        return simpleusbStatusResourceBusy;
    }
    if (!self->active) { // the packet arrived meanwhile
        simpleusb_endpoint_releaseWorkingPacket(endpoint);
        return simpleusbStatusOK;
    }
    // The payload is two little-endian 32-bit ids, eight bytes in total, which is exactly the size
    // simpleusb_datastream_handleResendRequest insists on at the other end.
    uint8_t range[8];
    susb_putLe32(range, self->firstId);
    susb_putLe32(range + 4, self->lastId);
    if (!simpleusb_packet_appendPayload(packet, range, sizeof range, endpoint->copyFunction)) {
        SUSB_ERROR("Failed to append packet payload");
        simpleusb_endpoint_releaseWorkingPacket(endpoint);
        return simpleusbStatusInternalFailure;
    }
    packet->header.type = simpleusbPacketResendRequest;
    const simpleusb_status_t status = simpleusb_endpoint_sendPacket(endpoint, packet, currentPacketId, osaWaitForever);
    // Started whatever the status of the send, so that a request the driver refused is tried again
    // at expiry. If the packet arrived in the meantime, active is already false and the expiry
    // does nothing.
    osa_timer_start(self->timer, endpoint->resendRequestTimeout);
    simpleusb_endpoint_releaseWorkingPacket(endpoint);
    return status;
}

// The requested id is still missing while it lies ahead of the last in-order id, inside the
// receive window; a window test, so that a request across the wrap of the ids keeps going.
void simpleusb_resendrequest_timerExpired(simpleusb_resendrequest_t* self, uint32_t lastInOrder, uint32_t windowSize)
{
    // Taking the flag ends this round, and only sendExistingRawRequest sets it again. A request
    // that was cancelled, or whose id has been delivered by now, therefore dies out here.
    if (!self->active.exchange(false))
        return;
    // With lastInOrder 10 and windowSize 4 the window holds ids 11 to 14: a request for 11 is
    // repeated, while one for 10 is dropped as already delivered.
    if (susb_inWindow(self->firstId, lastInOrder + 1, windowSize))
        simpleusb_resendrequest_sendExistingRawRequest(self);
}

void simpleusb_resendrequest_dataPacketArrived(simpleusb_resendrequest_t* self, const simpleusb_packet_t* packet)
{
    if (self->active && packet->header.packetId == self->firstId)
        simpleusb_resendrequest_cancel(self);
}

// ---------------------------------------------------------------------------------------------
// Packetizer: fills one send-window slot at a time.

namespace {
void packetizerTimerExpired(void* context)
{
    auto* self = static_cast<simpleusb_packetizer_t*>(context);
    // The timer runs beside the senders, so the mutex keeps it from sending a packet while
    // packetizeData is still appending to it.
    osa_mutex_lock(self->mutex, osaWaitForever);
    simpleusb_packetizer_flush(self);
    osa_mutex_unlock(self->mutex);
}
} // namespace

simpleusb_packetizer_t* simpleusb_packetizer_create(uint32_t packetizerTimeout, simpleusb_copyFunction_t copy)
{
    auto* self = susb_new<simpleusb_packetizer_t>();
    if (!self) {
        SUSB_ERROR("(self != NULL)");
        return nullptr;
    }
    self->packetizerTimeout = packetizerTimeout;
    // Without a copy function from the configuration the default copy is used, so the append calls
    // can pass copyFunction on without a test.
    self->copyFunction = copy ? copy : simpleusb_defaultCopy;
    self->mutex = osa_mutex_create();
    if (!self->mutex) {
        SUSB_ERROR("(self->mutex != NULL)");
        susb_delete(self);
        return nullptr;
    }
    self->timer = osa_timer_create(osaTimerOneShot, packetizerTimerExpired, self);
    if (!self->timer) {
        SUSB_ERROR("(self->timer != NULL)");
        osa_mutex_destroy(self->mutex);
        susb_delete(self);
        return nullptr;
    }
    return self;
}

void simpleusb_packetizer_destroy(simpleusb_packetizer_t* self)
{
    if (!self)
        return;
    // The timer goes first because its callback locks the mutex destroyed next.
    osa_timer_destroy(self->timer);
    osa_mutex_destroy(self->mutex);
    susb_delete(self);
}

// Takes no lock: it is reached from packetizeData by way of needTargetCallback, with the mutex
// already held.
void simpleusb_packetizer_setTarget(simpleusb_packetizer_t* self, simpleusb_packet_t* packet) { self->target = packet; }

void simpleusb_packetizer_clearTarget(simpleusb_packetizer_t* self)
{
    osa_mutex_lock(self->mutex, osaWaitForever);
    self->target = nullptr;
    osa_mutex_unlock(self->mutex);
}

// Hands a partly or completely filled target to the flush callback. The caller must hold the
// mutex, as the timer, packetizeData and simpleusb_datastream_flush do. An empty or absent target
// is no error, so flushing twice is harmless.
simpleusb_status_t simpleusb_packetizer_flush(simpleusb_packetizer_t* self)
{
    if (!self->flushCallback)
        return simpleusbStatusInternalFailure;
    if (self->target && self->target->header.payloadSize > 0) {
        simpleusb_packet_t* packet = self->target;
        // The target is dropped before the callback runs. From here on the packet belongs to the
        // send window, and later data must go into a new slot and not be appended to a packet that
        // is already out.
        self->target = nullptr;
        return self->flushCallback(self->flushUserData, packet);
    }
    return simpleusbStatusOK;
}

// Spreads the data over as many packets as needed. With room for 100 bytes per packet, 30 already
// waiting and 250 new ones, it copies 70 and sends, copies 100 and sends, then leaves 80 in a
// third packet. timeoutMs limits each wait for a free slot, not the whole call. After a failure,
// packets completed earlier in the call have already been handed on.
simpleusb_status_t simpleusb_packetizer_packetizeData(simpleusb_packetizer_t* self, const uint8_t* data, uint32_t size,
                                                      uint32_t timeoutMs)
{
    osa_mutex_lock(self->mutex, osaWaitForever);
    // Stopped while data is added, and started again below if a partly filled packet remains; each
    // call thus gives that packet a full new waiting time.
    osa_timer_stop(self->timer);
    uint32_t done = 0;
    while (done < size) {
        // No target means that the previous packet was flushed or none was begun. The callback may
        // block here for a free place in the send window, with the mutex held.
        if (!self->target) {
            const simpleusb_status_t got = self->needTargetCallback
                ? self->needTargetCallback(self->needTargetUserData, timeoutMs)
                : simpleusbStatusInternalFailure;
            if (got != simpleusbStatusOK || !self->target) {
                osa_mutex_unlock(self->mutex);
                return simpleusbStatusResourceBusy;
            }
        }
        simpleusb_packet_t* target = self->target;
        // A full target is flushed right after the append, so a target found here still has room,
        // n is at least 1 and the loop moves forward. This needs packets that hold at least one
        // payload byte.
        const uint32_t room = simpleusb_packet_getMaxPayloadSize(target) - target->header.payloadSize;
        const uint32_t n = std::min(size - done, room);
        bool ok = simpleusb_packet_appendPayload(target, data + done, n, self->copyFunction);
        if (ok && target->header.payloadSize == simpleusb_packet_getMaxPayloadSize(target))
            ok = simpleusb_packetizer_flush(self) == simpleusbStatusOK;
        if (!ok) {
            osa_mutex_unlock(self->mutex);
            SUSB_ERROR("Failed to append data with size %u.", size);
            return simpleusbStatusInternalFailure;
        }
        done += n;
    }
    simpleusb_status_t status = simpleusbStatusOK;
    // A rest that does not fill a packet waits for more data until the timer expires. A
    // packetizerTimeout of 0 turns this gathering off and sends the rest at once, and the status
    // of that send becomes the result.
    if (self->target && self->target->header.payloadSize > 0) {
        if (self->packetizerTimeout > 0)
            osa_timer_start(self->timer, self->packetizerTimeout);
        else
            status = simpleusb_packetizer_flush(self);
    }
    osa_mutex_unlock(self->mutex);
    return status;
}

// ---------------------------------------------------------------------------------------------
// Datastream.

namespace {

void resendTimerExpired(void* context)
{
    auto* self = static_cast<simpleusb_datastream_t*>(context);
    simpleusb_resendrequest_timerExpired(self->resendrequest, self->endpoint->lastInOrderReceivedPacketId,
                                         self->endpoint->windowSize);
}

simpleusb_status_t sendFilledPacket(void* userData, simpleusb_packet_t* packet)
{
    auto* self = static_cast<simpleusb_datastream_t*>(userData);
    // Checked here because a sender may have waited a long time for its slot and the connection
    // may have ended meanwhile. The packetizer turns this status into a failure of the whole call.
    if (!self->endpoint->isConnected)
        return simpleusbStatusNotConnected;
    const simpleusb_status_t status = simpleusb_endpoint_sendPacket(self->endpoint, packet, newPacketId, osaWaitForever);
    // A refused data packet stays in the send window; the peer's resend request recovers it.
    return status == simpleusbStatusDriverError ? simpleusbStatusOK : status;
}

simpleusb_status_t needTarget(void* userData, uint32_t timeoutMs)
{
    return simpleusb_datastream_setNewTargetPacket(static_cast<simpleusb_datastream_t*>(userData), timeoutMs);
}

// Called by the reorder queue for the packets it releases. The id advances only after the data
// callback has returned, so an acknowledgement covers data the application has already been given.
// The ACK check comes last because it reads the new id.
void deliver(void* userData, simpleusb_packet_t* packet)
{
    auto* self = static_cast<simpleusb_datastream_t*>(userData);
    if (self->dataReceivedCallback)
        self->dataReceivedCallback(self->dataReceivedUserData, simpleusb_packet_getPayload(packet),
                                   packet->header.payloadSize);
    self->endpoint->lastInOrderReceivedPacketId = packet->header.packetId;
    simpleusb_ack_packetReceived(self->ack);
}

simpleusb_status_t resendCallback(void* userData, uint32_t first, uint32_t last)
{
    return simpleusb_datastream_requestResend(static_cast<simpleusb_datastream_t*>(userData), first, last);
}

} // namespace

// Takes over the packetizer and both queues only on success. On failure it frees just what it
// created itself, and the caller still has to destroy the parts it passed in.
simpleusb_datastream_t* simpleusb_datastream_create(simpleusb_endpoint_t* endpoint, simpleusb_ack_t* ack,
                                                    simpleusb_reorderqueue_t* reorderqueue,
                                                    simpleusb_windowqueue_t* resendqueue,
                                                    simpleusb_packetizer_t* packetizer)
{
    auto* self = susb_new<simpleusb_datastream_t>();
    if (!self) {
        SUSB_ERROR("(self != NULL)");
        return nullptr;
    }
    self->endpoint = endpoint;
    self->ack = ack;
    self->reorderqueue = reorderqueue;
    self->resendqueue = resendqueue;
    self->packetizer = packetizer;
    self->resendrequest = simpleusb_resendrequest_create(endpoint, resendTimerExpired, self);
    if (!self->resendrequest) {
        SUSB_ERROR("(self->resendrequest != NULL)");
        susb_delete(self);
        return nullptr;
    }
    self->remoteAckedPacketIdMutex = osa_mutex_create();
    if (!self->remoteAckedPacketIdMutex) {
        SUSB_ERROR("(self->remoteAckedPacketIdMutex != NULL)");
        simpleusb_resendrequest_destroy(self->resendrequest);
        susb_delete(self);
        return nullptr;
    }
    // One count stands for one free place in the send window.
    self->sendWindowSemaphore = osa_semaphore_create(endpoint->windowSize);
    if (!self->sendWindowSemaphore) {
        SUSB_ERROR("(self->sendWindowSemaphore != NULL)");
        osa_mutex_destroy(self->remoteAckedPacketIdMutex);
        simpleusb_resendrequest_destroy(self->resendrequest);
        susb_delete(self);
        return nullptr;
    }
    // The packetizer and the reorder queue know nothing of the datastream; these callbacks with
    // self as user data are how they obtain slots, send, deliver and request missing packets.
    packetizer->flushCallback = sendFilledPacket;
    packetizer->flushUserData = self;
    packetizer->needTargetCallback = needTarget;
    packetizer->needTargetUserData = self;
    reorderqueue->deliverCallback = deliver;
    reorderqueue->deliverUserData = self;
    reorderqueue->resendCallback = resendCallback;
    reorderqueue->resendUserData = self;
    return self;
}

// Owns the packetizer, both queues and the resend-request component.
void simpleusb_datastream_destroy(simpleusb_datastream_t* self)
{
    if (!self)
        return;
    // The two components with timers go first, because their callbacks still use the datastream,
    // its queues and the endpoint. The endpoint and the ACK component are not freed here and must
    // outlive this call.
    simpleusb_resendrequest_destroy(self->resendrequest);
    simpleusb_packetizer_destroy(self->packetizer);
    simpleusb_reorderqueue_destroy(self->reorderqueue);
    simpleusb_windowqueue_destroy(self->resendqueue);
    osa_semaphore_destroy(self->sendWindowSemaphore);
    osa_mutex_destroy(self->remoteAckedPacketIdMutex);
    susb_delete(self);
}

// Prepares both directions for a new connection: the first packet sent will be localId + 1 and the
// first one expected is remoteId + 1.
void simpleusb_datastream_start(simpleusb_datastream_t* self, uint32_t localId, uint32_t remoteId)
{
    osa_mutex_lock(self->remoteAckedPacketIdMutex, osaWaitForever);
    simpleusb_windowqueue_moveWindow(self->resendqueue, localId + 1);
    osa_mutex_unlock(self->remoteAckedPacketIdMutex);
    simpleusb_reorderqueue_reset(self->reorderqueue, remoteId);
    // A sender may be blocked in setNewTargetPacket while holding the packetizer's mutex, which
    // clearTarget below needs. Marking the semaphore invalid and posting it wakes that sender,
    // which then gives up and releases the mutex; without this the start could wait forever.
    self->sendWindowSemaphoreValid = false;
    osa_semaphore_post(self->sendWindowSemaphore);
    // A half-filled packet from the previous connection is dropped, as its id and slot no longer
    // fit the moved window.
    simpleusb_packetizer_clearTarget(self->packetizer);
    simpleusb_ack_reset(self->ack, remoteId);
    self->sendWindowSemaphoreValid = true;
    simpleusb_resendrequest_cancel(self->resendrequest);
    // Drains the places left from the previous connection and the extra posts used for waking,
    // then posts exactly windowSize. Leftover counts would let more packets into flight than the
    // window has slots.
    while (osa_semaphore_wait(self->sendWindowSemaphore, 0) == osaStatusOK) {
    }
    for (uint32_t i = 0; i < self->endpoint->windowSize; ++i)
        osa_semaphore_post(self->sendWindowSemaphore);
}

// Wakes a blocked sender. That sender finds the semaphore invalid and posts it again, so the
// wake-up passes on to the next one until none is waiting.
void simpleusb_datastream_stop(simpleusb_datastream_t* self)
{
    self->sendWindowSemaphoreValid = false;
    osa_semaphore_post(self->sendWindowSemaphore);
}

// Reserves a place in the send window and makes its slot the packetizer's target. On success the
// place stays taken until processAckToMoveSendWindow gives it back; the failure paths after the
// wait return it at once.
simpleusb_status_t simpleusb_datastream_setNewTargetPacket(simpleusb_datastream_t* self, uint32_t timeoutMs)
{
    if (osa_semaphore_wait(self->sendWindowSemaphore, timeoutMs) != osaStatusOK) {
        SUSB_INFO("Failed to take sendWindowSemaphore");
        return simpleusbStatusResourceBusy;
    }
    if (!self->sendWindowSemaphoreValid) {
        // Puts the count back so that further blocked senders wake up as well.
        osa_semaphore_post(self->sendWindowSemaphore);
        SUSB_INFO("Failed to take sendWindowSemaphore");
        return simpleusbStatusResourceBusy;
    }
    // The id is only looked ahead here; localPacketId is not changed. The packet gets its new id
    // when it is sent, and as the packetizer fills one slot at a time, no second slot can claim
    // the same number.
    const uint32_t id = self->endpoint->localPacketId + 1;
    simpleusb_packet_t* slot = simpleusb_windowqueue_getPacket(self->resendqueue, id);
    if (!slot) {
        SUSB_INFO("Failed to get a next target packet for the packetizer");
        osa_semaphore_post(self->sendWindowSemaphore);
        return simpleusbStatusInternalFailure;
    }
    slot->header.packetId = id;
    slot->header.type = simpleusbPacketData;
    // The slot may still carry the size of an earlier packet, and the packetizer appends after
    // whatever payloadSize says.
    slot->header.payloadSize = 0;
    simpleusb_packetizer_setTarget(self->packetizer, slot);
    return simpleusbStatusOK;
}

simpleusb_status_t simpleusb_datastream_sendData(simpleusb_datastream_t* self, const uint8_t* data, uint32_t size,
                                                 uint32_t timeoutMs)
{
    return simpleusb_packetizer_packetizeData(self->packetizer, data, size, timeoutMs);
}

simpleusb_status_t simpleusb_datastream_flush(simpleusb_datastream_t* self)
{
    osa_mutex_lock(self->packetizer->mutex, osaWaitForever);
    const simpleusb_status_t status = simpleusb_packetizer_flush(self->packetizer);
    osa_mutex_unlock(self->packetizer->mutex);
    return status;
}

// The window moves and the freed places are given back under remoteAckedPacketIdMutex, so that a
// later, smaller acknowledgement can neither move the window back nor give places twice.
void simpleusb_datastream_processAckToMoveSendWindow(simpleusb_datastream_t* self, uint32_t ackedId)
{
    // Even an outdated acknowledgement proves that the peer is there, so this comes before the
    // range test.
    simpleusb_ack_alive(self->ack);
    const uint32_t status = osa_mutex_lock(self->remoteAckedPacketIdMutex, osaWaitForever);
    if (status != osaStatusOK) {
        SUSB_ERROR("status == osaStatusOK");
        return;
    }
    simpleusb_endpoint_t* endpoint = self->endpoint;
    const uint32_t remoteAcked = endpoint->remoteAckedPacketId;
    // Accepts only ids from the last acknowledged one up to the last one sent; an id that was
    // never sent must not free places. With remoteAcked 0xFFFFFFFE and ackedId 1, d is 3: the
    // window then begins at 2 and three places are posted. The same acknowledgement seen again, as
    // in the two receive steps, gives d = 0 and changes nothing.
    if (susb_inRange(ackedId, remoteAcked, endpoint->localPacketId)) {
        const uint32_t d = ackedId - remoteAcked;
        if (d != 0) {
            endpoint->remoteAckedPacketId = ackedId;
            simpleusb_windowqueue_moveWindow(self->resendqueue, ackedId + 1);
            for (uint32_t i = 0; i < d; ++i)
                osa_semaphore_post(self->sendWindowSemaphore);
        }
    }
    osa_mutex_unlock(self->remoteAckedPacketIdMutex);
}

// Decides whether a packet is near enough to the last in-order id to be handled. That id itself is
// accepted too, because ACKs and resend requests carry the sender's current id and not a new one.
bool simpleusb_datastream_handleIncomingPacketHeader(simpleusb_datastream_t* self, const simpleusb_header_t& header)
{
    const uint32_t L = simpleusb_reorderqueue_getLastInOrderPacketId(self->reorderqueue);
    const uint32_t windowSize = self->endpoint->windowSize;
    if (susb_inRange(header.packetId, L, L + windowSize)) {
        simpleusb_datastream_processAckToMoveSendWindow(self, header.ackedPacketId);
        // An ACK ahead of L shows that the peer has sent data which has not been delivered here.
        // With L = 10 and an ACK carrying 12, id 11 is requested. This also finds a lost last
        // packet, after which no data packet would follow to reveal the gap.
        if (header.type == simpleusbPacketAck && header.packetId != L && susb_inWindow(header.packetId, L + 1, windowSize))
            simpleusb_datastream_requestResend(self, L + 1, L + 1);
        return true;
    }
    SUSB_INFO("Received unexpected or old packetId of %u, last in order received packet id was %u, windowSize is %u",
              header.packetId, L, windowSize);
    return false;
}

simpleusb_status_t simpleusb_datastream_handleDataPacket(simpleusb_datastream_t* self, simpleusb_packet_t* packet)
{
    // Cancelled before the push, since delivery runs the application's callback and the timer
    // could otherwise ask again for a packet that is already in hand.
    simpleusb_resendrequest_dataPacketArrived(self->resendrequest, packet);
    return simpleusb_reorderqueue_pushPacket(self->reorderqueue, packet) ? simpleusbStatusOK
                                                                         : simpleusbStatusInternalFailure;
}

simpleusb_status_t simpleusb_datastream_requestResend(simpleusb_datastream_t* self, uint32_t first, uint32_t last)
{
    return simpleusb_resendrequest_send(self->resendrequest, first, last);
}

namespace {
struct ResendContext {
    simpleusb_endpoint_t* endpoint;
    uint32_t id;
};
void resendSlot(void* context, simpleusb_packet_t* packet)
{
    auto* c = static_cast<ResendContext*>(context);
    // The slot may hold another id by now or may not have been filled for this one. Only a match
    // is sent, and under its old id, so that the peer can fit it into its gap.
    if (packet->header.packetId == c->id)
        simpleusb_endpoint_sendPacket(c->endpoint, packet, keepPacketId, osaWaitForever);
}
} // namespace

// Only ids of the send window that went out and are not yet acknowledged are sent again, in
// ascending order: a range as wide as the id space costs no more than the window.
simpleusb_status_t simpleusb_datastream_handleResendRequest(simpleusb_datastream_t* self, simpleusb_packet_t* packet)
{
    if (packet->header.type != simpleusbPacketResendRequest || packet->header.payloadSize != 8)
        return simpleusbStatusInvalidPacket;
    const uint8_t* payload = simpleusb_packet_getPayload(packet);
    const uint32_t first = susb_le32(payload);
    const uint32_t last = susb_le32(payload + 4);
    // A reversed range asks for nothing and is answered with OK, not treated as an invalid packet.
    if (first > last)
        return simpleusbStatusOK;
    simpleusb_endpoint_t* endpoint = self->endpoint;
    const uint32_t windowFirst = simpleusb_windowqueue_getFirstPacketId(self->resendqueue);
    const uint32_t local = endpoint->localPacketId;
    const uint32_t windowSize = endpoint->windowSize;
    // Ids of the window in ascending plain order: the part past the wrap of the ids comes first.
    for (int pass = 0; pass < 2; ++pass) {
        // With windowFirst 0xFFFFFFFE and windowSize 4 the ids are 0xFFFFFFFE, 0xFFFFFFFF, 0 and
        // 1. The first pass takes only 0 and 1, the second the two large ones. Without a wrap the
        // first pass skips everything.
        for (uint32_t k = 0; k < windowSize; ++k) {
            const uint32_t id = windowFirst + k;
            const bool wrapped = id < windowFirst;
            if (wrapped != (pass == 0))
                continue;
            // When local + 1 equals windowFirst nothing is in flight. That needs its own test,
            // because the range from windowFirst to local would then run once around the id space
            // instead of being empty.
            if (id < first || id > last || !susb_inRange(id, windowFirst, local) || local + 1 == windowFirst)
                continue;
            ResendContext context{endpoint, id};
            simpleusb_windowqueue_withPacket(self->resendqueue, id, resendSlot, &context);
        }
    }
    return simpleusbStatusOK;
}
