/*
 * Plays a Button inside the test process for a ButtonGen4DeviceSync facade: a bg4ctl core with its
 * own receive and send threads speaks the protocol, and direct calls stand in for the wire. What
 * the facade sends is fed into the core's iodevice; what the core sends comes back through
 * toFacade, which makes it look like a peer of the chosen version. The registered handlers give
 * canned answers steered by the object's members, and note what arrived in a Seen record. Tests
 * read that record through seen and waitSeen, since it is written on the core's threads and
 * guarded by mutex_. A facade gets nothing until attach, and detach must come before the facade
 * goes away.
 */
#include "InProcessButton.h"

#include <osa/osa.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

namespace buttongen4peer {

namespace {

InProcessButton* self(void* user)
{
    return static_cast<InProcessButton*>(user);
}

// Fills a fixed-size record field and zeroes the rest. Text of size bytes or more is cut and
// leaves no terminating zero, so such fields are read with a bounded length.
void put(char* field, size_t size, const char* text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text, std::min(size, std::strlen(text)));
}

// The record's length as a peer of the version sends it.
uint32_t recordLength(uint32_t version)
{
    const uint32_t major = version >> 16;
    const uint32_t minor = version & 0xFFFF;
    // Tested first, so that a higher major version gets the longest record whatever its minor:
    // 0x00020000 gives 664, while 0x00010003 falls through to 456.
    if (major > 1 || minor >= 5)
        return 664;
    return minor <= 2 ? 444 : minor == 3 ? 456 : 464;
}

// Both key-value replies are built in this one buffer, each build starting it afresh. It is not
// local to the handlers because they return a handle to the blob.
std::vector<uint8_t> g_blob(2048);

} // namespace

InProcessButton::InProcessButton()
    : context_(bg4ctl_create(5))
    , device_(bg4ctl_iodevice_create())
{
    bg4ctl_setIodevice(context_, device_);
    bg4ctl_iodevice_setSecurityLevel(device_, 2);
    bg4ctl_iodevice_setDriverSendCallback(device_, &InProcessButton::toFacade, this);
    registerHandlers();
    // The threads start last: from here on handlers may run, and they need the callback and
    // registrations above in place.
    receiver_ = std::thread([this] { bg4ctl_receiveThreadEntry(context_); });
    sender_ = std::thread([this] { bg4ctl_sendThreadEntry(context_); });
}

InProcessButton::~InProcessButton()
{
    // The order matters: no more deliveries to the facade, then the push thread ends while the
    // core and device it uses still exist, then the core is stopped so that both thread entries
    // return and can be joined, and only then is anything destroyed.
    detach();
    if (pusher_.joinable())
        pusher_.join();
    bg4ctl_stop(context_);
    receiver_.join();
    sender_.join();
    bg4ctl_destroy(context_);
    bg4ctl_iodevice_destroy(device_);
}

void InProcessButton::attach(bg4ctl::ButtonGen4DeviceSync& facade)
{
    {
        std::lock_guard<std::mutex> lock(facadeMutex_);
        facade_ = &facade;
    }
    // The function captures this object and detach does not take it back, so the facade must not
    // send after the button is destroyed. While silent is set, a message is only counted and still
    // reported as sent, so the facade sees a good send that gets no answer.
    facade.setSendFunction([this](const uint8_t* data, int64_t length) {
        if (silent)
            ++swallowed;
        else
            bg4ctl_iodevice_handleDriverDataReceived(device_, data, uint32_t(length), osaWaitForever);
        return true;
    });
}

void InProcessButton::detach()
{
    // toFacade holds the same mutex while it delivers, so this waits for a delivery in progress
    // and none starts afterwards. Calling it from inside a delivery, on that same thread, would
    // deadlock.
    std::lock_guard<std::mutex> lock(facadeMutex_);
    facade_ = nullptr;
}

int32_t InProcessButton::toFacade(void* user, const uint8_t* bytes, uint32_t length)
{
    InProcessButton* b = self(user);
    std::vector<uint8_t> message(bytes, bytes + length);
    // Read once, so that the version stamped on the message and the record length chosen below
    // agree.
    const uint32_t version = b->version;
    bg4ctl_writeU32(message.data(), version);
    // An older Button's manufacturing record is shorter.
    if (bg4ctl_readU32(message.data() + 4) == bg4ctl_classGetterReply && length >= 28 &&
        bg4ctl_readU32(message.data() + 20) == bg4ctl_getterManufacturingInfo &&
        bg4ctl_readU32(message.data() + 24) == 0) {
        // The payload starts at byte 20 with the getter type and a status, 8 bytes, then the
        // record. For version 0x00010003 that is 8 + 456 = 464, written at byte 16, and the
        // message becomes 484 bytes long. Only replies with status 0 get here; the others keep
        // their length.
        const uint32_t payload = 8 + recordLength(version);
        message.resize(20 + payload);
        bg4ctl_writeU32(message.data() + 16, payload);
    }
    std::lock_guard<std::mutex> lock(b->facadeMutex_);
    if (b->facade_)
        b->facade_->handleReceivedData(message.data(), uint32_t(message.size()));
    // Reported as fully sent even with no facade attached, when the message is dropped.
    return int32_t(length);
}

InProcessButton::Seen InProcessButton::seen()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

bool InProcessButton::waitSeen(const std::function<bool(const Seen&)>& done)
{
    // The predicate runs with mutex_ held, so it must look only at the record it is given; calling
    // seen() from it would deadlock. The result is false if it still does not hold after 20
    // seconds.
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return done(seen_); });
}

// Getter requests: recorded; pairing parameters are collected and, once thirty are in, answered in
// shuffled order; everything else goes to the core's answering side.
void InProcessButton::classZero(void* user, const uint8_t* payload, uint32_t length,
                                const bg4ctl_messageContext* context)
{
    InProcessButton* b = self(user);
    // A payload too short to hold a type is noted as 0xFFFFFFFF and still goes on to the core.
    const uint32_t type = length >= 4 ? bg4ctl_readU32(payload) : 0xFFFFFFFFu;
    b->record([&](Seen& s) { s.getterTypes.push_back(type); });
    // A Button before the second manufacturing record does not know that getter.
    if (type == bg4ctl_getterManufacturingInfoV2 && !b->answerManufacturingInfoV2) {
        bg4ctl_getters_sendGetterReply(bg4ctl_getGetters(b->context_), context->device, context->packetCounter, type,
                                       bg4ctl_getters_notImplemented, nullptr, 0);
        return;
    }
    // 68 bytes are the 4-byte type and a 64-byte name field.
    if (type != bg4ctl_getterPairingParameter || length < 68) {
        bg4ctl_getters_handleRequest(bg4ctl_getGetters(b->context_), payload, length, context);
        return;
    }
    b->pendingPairing_.emplace_back(context->packetCounter,
                                    std::string(reinterpret_cast<const char*>(payload + 4),
                                                strnlen(reinterpret_cast<const char*>(payload + 4), 64)));
    // Until the thirtieth request nothing is answered, so a client that waits for each answer
    // before asking again gets none. The batch is then emptied, and a thirty-first request starts
    // a new one.
    if (b->pendingPairing_.size() < 30)
        return;
    std::vector<std::pair<uint32_t, std::string>> batch;
    batch.swap(b->pendingPairing_);
    // The fixed seed keeps the shuffle the same from run to run. Each reply carries its own
    // request's packet counter, so the client has to match answers by counter and not by order.
    std::shuffle(batch.begin(), batch.end(), std::mt19937(7));
    for (const auto& request : batch) {
        bg4ctl_PairingConfiguration_t record = {};
        put(record.name, sizeof(record.name), request.second.c_str());
        uint32_t status = 0;
        auto statusIt = b->pairingStatus.find(request.second);
        auto valueIt = b->pairingValues.find(request.second);
        // A status set for the name wins over a value: with a non-zero one no record is sent, and
        // with 0 the record goes out with its value empty. A name in neither map is answered as
        // not implemented.
        if (statusIt != b->pairingStatus.end())
            status = statusIt->second;
        else if (valueIt == b->pairingValues.end())
            status = bg4ctl_getters_notImplemented;
        else
            put(record.value, sizeof(record.value), valueIt->second.c_str());
        bg4ctl_getters_sendGetterReply(bg4ctl_getGetters(b->context_), context->device, request.first, 0, status,
                                       status == 0 ? &record : nullptr, status == 0 ? sizeof(record) : 0);
    }
}

void InProcessButton::fileReplyTap(void* user, const uint8_t* payload, uint32_t length,
                                   const bg4ctl_messageContext* context)
{
    InProcessButton* b = self(user);
    // Two words are folded into one number for easy comparison: 2 and 1 become 21. They stay
    // distinguishable as long as the second is below 10.
    if (length >= 8)
        b->record([&](Seen& s) { s.pushAnswers.push_back(bg4ctl_readU32(payload) * 10 + bg4ctl_readU32(payload + 4)); });
    // The tap only listens; the core's file handler still needs the reply, including one too short
    // to be noted.
    bg4ctl_fileHandler_handleFileReply(bg4ctl_getFile(b->context_), payload, length, context);
}

void InProcessButton::registerHandlers()
{
    bg4ctl_messageHandler* handler = bg4ctl_getMessageHandler(context_);
    bg4ctl_messageHandler_register(handler, bg4ctl_classGetterRequest, &InProcessButton::classZero, this);
    bg4ctl_messageHandler_register(handler, bg4ctl_classFileReply, &InProcessButton::fileReplyTap, this);

    bg4ctl_getters* g = bg4ctl_getGetters(context_);
    bg4ctl_getters_registerLedStateHandler(g, [](void* u, uint32_t* v) { *v = self(u)->ledState; return 0u; }, this);
    bg4ctl_getters_registerPairedHandler(g, [](void* u, uint8_t* v) { *v = self(u)->paired; return 0u; }, this);
    bg4ctl_getters_registerManufacturingInfoHandler(
        g, [](void*, bg4ctl_manufacturingInfo_V1_5_t* r, bool) {
            put(r->text1, sizeof(r->text1), "SN-0001");
            put(r->text2, sizeof(r->text2), "00:11:22:33:44:55");
            put(r->text3, sizeof(r->text3), "button-uuid");
            put(r->text4, sizeof(r->text4), "4.1.0");
            put(r->text5, sizeof(r->text5), "iso-4.1");
            put(r->text6, sizeof(r->text6), "R9861500");
            put(r->text7, sizeof(r->text7), "4.0.0");
            r->number1 = 7;
            r->number2 = 3;
            r->number3 = 9;
            r->number4 = 10;
            put(r->text8, sizeof(r->text8), "eight");
            put(r->text9, sizeof(r->text9), "nine");
            return 0u;
        }, this);
    bg4ctl_getters_registerManufacturingInfoV2Handler(
        g, [](void* u, bool) -> const bg4ctl_keyvalueblob_t* {
            // classZero already turns this getter away on the same flag.
            if (!self(u)->answerManufacturingInfoV2)
                return nullptr;
            bg4ctl_keyvalueblob_helper_t* h = bg4ctl_keyvalueblob_init(g_blob.data(), uint32_t(g_blob.size()));
            bg4ctl_keyvalueblob_add_string_entry(h, 1, "SN-0002");
            bg4ctl_keyvalueblob_add_string_entry(h, 4, "4.2.0");
            bg4ctl_keyvalueblob_add_string_entry(h, 28, self(u)->buttonType.c_str());
            return bg4ctl_keyvalueblob_retrieve_handle(h);
        }, this);
    bg4ctl_getters_registerConnectionInfoHandler(
        g, [](void* u) -> const bg4ctl_keyvalueblob_t* {
            bg4ctl_keyvalueblob_helper_t* h = bg4ctl_keyvalueblob_init(g_blob.data(), uint32_t(g_blob.size()));
            bg4ctl_keyvalueblob_add_string_entry(h, 1, "Room 1");
            bg4ctl_keyvalueblob_add_string_entry(h, 2, "Floor 2");
            bg4ctl_keyvalueblob_add_boolean_entry(h, 3, true);
            // An empty member leaves entry 4 out altogether, rather than sending it with an empty
            // value.
            if (!self(u)->connectionEntry4.empty())
                bg4ctl_keyvalueblob_add_string_entry(h, 4, self(u)->connectionEntry4.c_str());
            return bg4ctl_keyvalueblob_retrieve_handle(h);
        }, this);
    bg4ctl_getters_registerCertificateHandler(
        g, [](void* u, uint8_t* room, uint32_t* length, uint32_t size) {
            // One handler serves both certificate getters and tells them apart by the room
            // offered. The length and fill byte differ, so a test can see which one was answered.
            const bool v2 = size == bg4ctl_certificateV2Room;
            if (v2 && !self(u)->answerCertificateV2)
                return uint32_t(bg4ctl_getters_notImplemented);
            *length = v2 ? 1200 : 900;
            std::memset(room, v2 ? 0xC2 : 0xC1, *length);
            return 0u;
        }, this);
    auto sign = [](void* u, const uint8_t* data, uint32_t length, uint8_t* result, uint32_t* resultLength, uint32_t) {
        self(u)->record([&](Seen& s) { s.challenges.emplace_back(data, data + length); });
        *resultLength = 32;
        // No real signature: the bytes depend only on the challenge's length, so a test can
        // compute them. A 20-byte challenge gives 20, 21 and so on up to 51; values past 255 wrap
        // to 0.
        for (uint32_t i = 0; i < 32; ++i)
            result[i] = uint8_t(length + i);
        return 0u;
    };
    bg4ctl_getters_registerHmacHandler(g, sign, this);
    bg4ctl_getters_registerEcdsaHandler(g, sign, this);
    bg4ctl_getters_registerSessionVerificationKeyHandler(g, sign, this);

    bg4ctl_setters* s = bg4ctl_getSetters(context_);
    bg4ctl_setters_registerClientStateHandler(
        s, [](void* u, uint32_t state) {
            self(u)->record([&](Seen& seen) { seen.clientStates.push_back(state); });
            return 0u;
        }, this);
    bg4ctl_setters_registerPairingConfigHandler(
        s, [](void* u, const bg4ctl_PairingConfiguration_t* r, uint8_t flag) {
            self(u)->record([&](Seen& seen) {
                seen.pairingWrites.emplace_back(std::string(r->name, strnlen(r->name, 64)),
                                                std::string(r->value, strnlen(r->value, 64)));
                seen.pairingFlags.push_back(flag);
            });
            return 0u;
        }, this);
    bg4ctl_setters_registerClearDataAssetTypeHandler(s, [](void*, uint8_t) { return 0u; }, this);
    bg4ctl_setters_registerBlobHandler(
        s, bg4ctl_setterPeripheralState, [](void* u, const bg4ctl_keyvalueblob_t* blob) {
            bool flag = false;
            self(u)->record([&](Seen& seen) {
                // Only keys present and true are noted; a missing key and a false one look the
                // same in the record.
                for (uint16_t key = 1; key <= 2; ++key)
                    if (bg4ctl_keyvalueblob_get_boolean_entry(blob, key, &flag) && flag)
                        seen.peripheralKeys.push_back(key);
            });
            return 0u;
        }, this);

    bg4ctl_file* f = bg4ctl_getFile(context_);
    bg4ctl_file_registerInitHandler(
        f, [](void* u, uint32_t, const bg4ctl_fileTransferContext* t) {
            self(u)->record([&](Seen& seen) {
                seen.initCounters.push_back(t->packetCounter);
                // Only the bytes start afresh with a new transfer; the counters, chunk sizes and
                // end values run on across transfers.
                seen.fileBytes.clear();
            });
            return 0u;
        }, this);
    bg4ctl_file_registerDataHandler(
        f, [](void* u, const uint8_t* data, uint32_t length, const bg4ctl_fileTransferContext* t) {
            self(u)->record([&](Seen& seen) {
                seen.fileCounters.push_back(t->packetCounter);
                seen.chunkSizes.push_back(length);
                seen.fileBytes.insert(seen.fileBytes.end(), data, data + length);
            });
            return 0u;
        }, this);
    bg4ctl_file_registerEndHandler(
        f, [](void* u, uint32_t value, const bg4ctl_fileTransferContext* t) {
            self(u)->record([&](Seen& seen) {
                // The end's counter goes into the same list as the chunks', so a transfer of three
                // chunks adds four entries.
                seen.fileCounters.push_back(t->packetCounter);
                seen.endValues.push_back(value);
            });
            return 0u;
        }, this);
    bg4ctl_file_registerGetHandler(
        f, [](void* u, uint32_t) {
            InProcessButton* b = self(u);
            // Assigning to a std::thread that is still joinable terminates the program, so an
            // earlier push is waited for first.
            if (b->pusher_.joinable())
                b->pusher_.join();
            b->pusher_ = std::thread([b] {
                bg4ctl_file* file = bg4ctl_getFile(b->context_);
                uint32_t counter = 0;
                bg4ctl_file_initTransfer(file, b->device_, 9, &counter);
                // 2500 bytes go out as 1000, 1000 and 500; an empty file sends only the start and
                // the end. The file is read here without a lock, so it must not change during a
                // push.
                for (size_t at = 0; at < b->fileToPush.size(); at += 1000) {
                    const uint32_t n = uint32_t(std::min<size_t>(1000, b->fileToPush.size() - at));
                    bg4ctl_file_sendData(file, b->device_, counter, b->fileToPush.data() + at, n);
                }
                bg4ctl_file_endTransfer(file, b->device_, counter, 0);
            });
            return 0u;
        }, this);
}

} // namespace buttongen4peer
