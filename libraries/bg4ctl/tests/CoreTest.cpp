// The message engine: framing, reassembly of any split of the byte stream, pools, priorities,
// counters and dispatch by class; two contexts wired back to back through their drivers.
#include "bg4ctl/core.h"

#include "OnExit.h"

#include <osa/osa.h>
#include <osa/trace.h>

#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string message(uint32_t messageClass, uint32_t counter, const std::string& payload, uint32_t version = 0x00010006,
                    uint32_t declaredSize = 0xFFFFFFFFu)
{
    std::string bytes(20, '\0');
    auto put = [&](size_t at, uint32_t value) { bg4ctl_writeU32(reinterpret_cast<uint8_t*>(&bytes[at]), value); };
    put(0, version);
    put(4, messageClass);
    put(8, 0);
    put(12, counter);
    put(16, declaredSize == 0xFFFFFFFFu ? uint32_t(payload.size()) : declaredSize);
    return bytes + payload;
}

std::string typed(uint32_t type, const std::string& rest)
{
    std::string bytes(4, '\0');
    bg4ctl_writeU32(reinterpret_cast<uint8_t*>(&bytes[0]), type);
    return bytes + rest;
}

struct Received {
    std::mutex mutex;
    std::vector<std::string> items; // "<class>/<counter>/<version hex>:<payload>"
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return items.size();
    }
    std::vector<std::string> get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return items;
    }
};

template <uint32_t Class>
void record(void* user, const uint8_t* payload, uint32_t length, const bg4ctl_messageContext* context)
{
    auto* received = static_cast<Received*>(user);
    char prefix[64];
    std::snprintf(prefix, sizeof(prefix), "%u/%u/%x:", Class, context->packetCounter, context->protocolVersion);
    std::lock_guard<std::mutex> lock(received->mutex);
    received->items.push_back(prefix + std::string(reinterpret_cast<const char*>(payload), length));
}

// One side: a context with its two workers and an attached device.
struct Side {
    explicit Side(uint32_t bufferCount = 5)
    {
        context = bg4ctl_create(bufferCount);
        device = bg4ctl_iodevice_create();
        bg4ctl_setIodevice(context, device);
        receiver = std::thread([this] { bg4ctl_receiveThreadEntry(context); });
        sender = std::thread([this] { bg4ctl_sendThreadEntry(context); });
    }
    ~Side()
    {
        halt();
        bg4ctl_destroy(context);
        bg4ctl_iodevice_destroy(device);
    }
    // Ends both workers; the context stays until destruction.
    void halt()
    {
        bg4ctl_stop(context);
        if (receiver.joinable())
            receiver.join();
        if (sender.joinable())
            sender.join();
    }
    uint32_t feed(const std::string& bytes, uint32_t timeoutMs = osaWaitForever)
    {
        return bg4ctl_iodevice_handleDriverDataReceived(device, reinterpret_cast<const uint8_t*>(bytes.data()),
                                                        uint32_t(bytes.size()), timeoutMs);
    }
    bg4ctl_context* context;
    bg4ctl_iodevice* device;
    std::thread receiver;
    std::thread sender;
};

TEST(Bg4ctlCore, ReassemblesAnySplit)
{
    Received received; // outlives the side's workers, which write into it
    Side side;
    bg4ctl_messageHandler_register(bg4ctl_getMessageHandler(side.context), 4, &record<4>, &received);
    const std::string first = message(4, 7, typed(0, "first"), 0x00010005);
    const std::string second = message(4, 8, typed(3, std::string(5976, 'z')));
    // Byte by byte.
    for (char byte : first)
        ASSERT_EQ(side.feed(std::string(1, byte)), 0u);
    // Two messages in one call, then one split inside its header.
    EXPECT_EQ(side.feed(first + second), 0u);
    EXPECT_EQ(side.feed(second.substr(0, 9)), 0u);
    EXPECT_EQ(side.feed(std::string()), 0u) << "length 0 keeps the half-received message";
    EXPECT_EQ(side.feed(second.substr(9)), 0u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.count() == 4; }));
    const auto items = received.get();
    EXPECT_EQ(items[0], "4/7/10005:" + typed(0, "first"));
    EXPECT_EQ(items[1], items[0]);
    EXPECT_EQ(items[2], "4/8/10006:" + typed(3, std::string(5976, 'z')));
    EXPECT_EQ(items[3], items[2]);
    EXPECT_EQ(bg4ctl_iodevice_getPeerProtocolVersion(side.device), 0x00010006u);
}

TEST(Bg4ctlCore, InvalidHeadersDropTheRestOfTheCall)
{
    Received received; // outlives the side's workers, which write into it
    Side side;
    bg4ctl_messageHandler_register(bg4ctl_getMessageHandler(side.context), 4, &record<4>, &received);
    const std::string good = message(4, 1, typed(0, "ok"));
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t result;
    } cases[] = {
        {"payload size 0", message(4, 0, "", 0x00010006, 0) + good, 128},
        {"payload size 5981", message(4, 0, "", 0x00010006, 5981) + good, 128},
        {"payload size 5980", message(4, 0, typed(0, std::string(5976, 'a'))), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(side.feed(c.bytes), c.result) << c.name;
    EXPECT_EQ(side.feed(good), 0u) << "the next call starts a new header";
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.count() == 2; }));
    EXPECT_EQ(received.get()[1], "4/1/10006:" + typed(0, "ok"));
    EXPECT_EQ(received.get()[0], "4/0/10006:" + typed(0, std::string(5976, 'a')));
}

TEST(Bg4ctlCore, UnhandledClassesAreDroppedWithoutTouchingThePeerVersion)
{
    Received received; // outlives the side's workers, which write into it
    Side side;
    bg4ctl_messageHandler_register(bg4ctl_getMessageHandler(side.context), 4, &record<4>, &received);
    bg4ctl_messageHandler_register(bg4ctl_getMessageHandler(side.context), 8, &record<8>, &received); // ignored
    EXPECT_EQ(bg4ctl_iodevice_getPeerProtocolVersion(side.device), bg4ctl_makeVersion(99, 99));
    EXPECT_EQ(side.feed(message(5, 0, typed(0, "x"), 0x00020000) + message(8, 0, typed(0, "x"), 0x00020001) +
                        message(4, 3, typed(1, "y"), 0x00010004)),
              0u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.count() == 1; }));
    EXPECT_EQ(received.get()[0], "4/3/10004:" + typed(1, "y"));
    EXPECT_EQ(bg4ctl_iodevice_getPeerProtocolVersion(side.device), 0x00010004u);
    EXPECT_TRUE(bg4ctl_versionLowerThan(0x00010004, 0x00010006));
    EXPECT_FALSE(bg4ctl_versionLowerThan(0x00020000, 0x0001FFFF));
}

TEST(Bg4ctlCore, EmptyReceivePoolLosesTheMessage)
{
    // No workers run: the pool of urgent receive buffers (1) is used up by the first message.
    bg4ctl_context* context = bg4ctl_create(1);
    ASSERT_NE(context, nullptr);
    bg4ctl_iodevice* device = bg4ctl_iodevice_create();
    bg4ctl_setIodevice(context, device);
    const std::string urgent = message(4, 0, typed(0, "a"));
    const std::string normal = message(4, 0, typed(2, "log"));
    auto feed = [&](const std::string& bytes) {
        return bg4ctl_iodevice_handleDriverDataReceived(device, reinterpret_cast<const uint8_t*>(bytes.data()),
                                                        uint32_t(bytes.size()), 0);
    };
    EXPECT_EQ(feed(urgent), 0u);
    EXPECT_EQ(feed(urgent + normal), 130u);
    EXPECT_EQ(feed(normal), 0u) << "the normal pool still has its buffer";
    bg4ctl_destroy(context);
    bg4ctl_iodevice_destroy(device);
    EXPECT_EQ(bg4ctl_create(0), nullptr);
}

TEST(Bg4ctlCore, Priorities)
{
    struct Case {
        uint32_t messageClass, type, priority;
    } cases[] = {{0, 9, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {7, 1, 0}, {4, 0, 0}, {4, 1, 0}, {4, 2, 1},
                 {4, 3, 0}, {4, 5, 0}, {4, 6, 1}, {6, 0, 0}, {6, 1, 1}, {6, 2, 1}, {6, 3, 0}, {6, 4, 1}, {9, 0, 1}};
    static std::vector<std::string> lines; // static for the plain callback: emptied for a repeated run
    lines.clear();
    osa_setTraceCallback([](int32_t, const char* line) {
        lines.push_back(line);
        return true;
    });
    for (const Case& c : cases)
        EXPECT_EQ(bg4ctl_messageClass_getPriority(c.messageClass, c.type), c.priority) << c.messageClass << "/" << c.type;
    osa_setTraceCallback(&osa_defaultTraceCallback);
    ASSERT_EQ(lines.size(), 1u) << "only the class above 7 is reported";
    EXPECT_NE(lines[0].find("ERROR:false \r\n"), std::string::npos) << lines[0];
}

// Two contexts wired back to back: what one sends the other dispatches; counters 0, 1, 2 and a
// reply keeps its request's counter; urgent messages overtake a queued normal one.
struct Pair {
    static int32_t forward(void* user, const uint8_t* bytes, uint32_t length)
    {
        auto* to = static_cast<Side*>(user);
        return int32_t(bg4ctl_iodevice_handleDriverDataReceived(to->device, bytes, length, osaWaitForever));
    }
    Pair()
    {
        bg4ctl_iodevice_setDriverSendCallback(a.device, &forward, &b);
        bg4ctl_iodevice_setDriverSendCallback(b.device, &forward, &a);
    }
    // Each side's sender delivers into the other side: both sides' workers end before either side
    // is destroyed, so that no delivery still runs inside a destroyed context.
    ~Pair()
    {
        bg4ctl_stop(a.context);
        bg4ctl_stop(b.context);
        a.halt();
        b.halt();
    }
    Side a, b;
};

bool send(Side& side, uint32_t messageClass, uint32_t type, const std::string& data, const uint32_t* counterIn,
          uint32_t* counterOut)
{
    bg4ctl_buffer* buffer = bg4ctl_createMessage(side.context, nullptr, messageClass,
                                                 bg4ctl_messageClass_getPriority(messageClass, type), counterIn,
                                                 counterOut, osaWaitForever);
    if (!buffer)
        return false;
    uint8_t typeBytes[4];
    bg4ctl_writeU32(typeBytes, type);
    bg4ctl_buffer_append(buffer, typeBytes, 4);
    bg4ctl_buffer_append(buffer, data.data(), uint32_t(data.size()));
    return bg4ctl_sendMessage(side.context, buffer) == osaStatusOK;
}

TEST(Bg4ctlCore, BackToBackCountersAndReplies)
{
    Received atB, atA; // outlive the pair's workers, which write into them
    Pair pair;
    bg4ctl_messageHandler_register(bg4ctl_getMessageHandler(pair.b.context), 0, &record<0>, &atB);
    bg4ctl_messageHandler_register(bg4ctl_getMessageHandler(pair.a.context), 1, &record<1>, &atA);
    uint32_t counters[3];
    for (uint32_t i = 0; i < 3; ++i)
        ASSERT_TRUE(send(pair.a, 0, i, "req", nullptr, &counters[i]));
    EXPECT_EQ(std::vector<uint32_t>(counters, counters + 3), (std::vector<uint32_t>{0, 1, 2}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return atB.count() == 3; }));
    const uint32_t answered = 1;
    uint32_t replyCounter = 99;
    ASSERT_TRUE(send(pair.b, 1, 1, "reply", &answered, &replyCounter));
    EXPECT_EQ(replyCounter, 1u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return atA.count() == 1; }));
    EXPECT_EQ(atA.get()[0], "1/1/10006:" + typed(1, "reply"));
    EXPECT_EQ(atB.get()[2], "0/2/10006:" + typed(2, "req"));

    // A disconnected device drops what is due to be sent; a second, connected device of the same
    // context sends after it (one queue, first in first out).
    bg4ctl_iodevice* second = bg4ctl_iodevice_create();
    bg4ctl_iodevice_setDriverSendCallback(second, &Pair::forward, &pair.b);
    bg4ctl_setIodevice(pair.a.context, second);
    bg4ctl_iodevice_disconnect(pair.a.device);
    bg4ctl_buffer* lost = bg4ctl_createMessage(pair.a.context, pair.a.device, 0, 0, nullptr, nullptr, osaWaitForever);
    bg4ctl_buffer_append(lost, "\5\0\0\0", 4);
    bg4ctl_sendMessage(pair.a.context, lost);
    ASSERT_TRUE(send(pair.a, 0, 6, "after", nullptr, nullptr));
    ASSERT_TRUE(testsupport::waitUntil([&] { return atB.count() == 4; }));
    EXPECT_EQ(atB.get()[3], "0/4/10006:" + typed(6, "after"));
    bg4ctl_setIodevice(pair.a.context, pair.a.device);
    bg4ctl_iodevice_destroy(second);
}

// Without running workers, queued messages leave in priority order once the send worker starts.
TEST(Bg4ctlCore, UrgentMessagesOvertakeALogNotification)
{
    bg4ctl_context* context = bg4ctl_create(5);
    bg4ctl_iodevice* device = bg4ctl_iodevice_create();
    bg4ctl_setIodevice(context, device);
    // Written by the sender thread, read by the test: under a lock.
    static std::mutex orderMutex;
    static std::vector<uint32_t> order;
    order.clear();
    bg4ctl_iodevice_setDriverSendCallback(
        device,
        [](void*, const uint8_t* bytes, uint32_t) -> int32_t {
            std::lock_guard<std::mutex> lock(orderMutex);
            order.push_back(bg4ctl_readU32(bytes + 20));
            return 0;
        },
        nullptr);
    auto queue = [&](uint32_t type) {
        bg4ctl_buffer* buffer = bg4ctl_createMessage(context, nullptr, 4, bg4ctl_messageClass_getPriority(4, type),
                                                     nullptr, nullptr, 0);
        ASSERT_NE(buffer, nullptr);
        uint8_t bytes[4];
        bg4ctl_writeU32(bytes, type);
        bg4ctl_buffer_append(buffer, bytes, 4);
        bg4ctl_sendMessage(context, buffer);
    };
    queue(2); // log: normal
    queue(0);
    queue(1);
    std::thread sender([&] { bg4ctl_sendThreadEntry(context); });
    // Also after a failed ASSERT: a thread left running at the end of its scope ends the program.
    const bg4test::OnExit end([&] {
        bg4ctl_stop(context);
        sender.join();
        bg4ctl_destroy(context);
        bg4ctl_iodevice_destroy(device);
    });
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard<std::mutex> lock(orderMutex);
        return order.size() == 3;
    }));
    std::lock_guard<std::mutex> lock(orderMutex);
    EXPECT_EQ(order, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(Bg4ctlCore, BufferAppendAndPoolExhaustion)
{
    bg4ctl_buffer* buffer = bg4ctl_buffer_create();
    EXPECT_TRUE(bg4ctl_buffer_append(buffer, nullptr, 5));
    EXPECT_TRUE(bg4ctl_buffer_append(buffer, "x", 0));
    EXPECT_FALSE(bg4ctl_buffer_isComplete(buffer));
    const std::string big(5980, 'b');
    EXPECT_TRUE(bg4ctl_buffer_append(buffer, big.data(), 5979));
    EXPECT_FALSE(bg4ctl_buffer_append(buffer, big.data(), 2)) << "does not fit";
    EXPECT_EQ(bg4ctl_buffer_header(buffer).payloadSize, 5979u);
    EXPECT_TRUE(bg4ctl_buffer_append(buffer, big.data(), 1));
    EXPECT_TRUE(bg4ctl_buffer_isComplete(buffer));
    EXPECT_EQ(bg4ctl_buffer_messageLength(buffer), 6000u);
    bg4ctl_buffer_destroy(buffer);

    static std::vector<std::string> lines; // static for the plain callback: emptied for a repeated run
    lines.clear();
    osa_setTraceCallback([](int32_t, const char* line) {
        lines.push_back(line);
        return true;
    });
    bg4ctl_context* context = bg4ctl_create(1);
    bg4ctl_buffer* first = bg4ctl_createMessage(context, nullptr, 0, 0, nullptr, nullptr, 0);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(bg4ctl_createMessage(context, nullptr, 0, 0, nullptr, nullptr, 0), nullptr);
    osa_setTraceCallback(&osa_defaultTraceCallback);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ERROR:No buffer available in the worker queue. \r\n"), std::string::npos);
    bg4ctl_sendMessage(context, first); // back to a queue, released with the context
    bg4ctl_destroy(context);
}

} // namespace
