// Notifications between two contexts wired back to back, and what a receiver drops.
#include "bg4ctl/notifications.h"

#include <osa/osa.h>

#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct NotifySide {
    NotifySide()
    {
        context = bg4ctl_create(5);
        device = bg4ctl_iodevice_create();
        bg4ctl_setIodevice(context, device);
        receiver = std::thread([this] { bg4ctl_receiveThreadEntry(context); });
        sender = std::thread([this] { bg4ctl_sendThreadEntry(context); });
    }
    ~NotifySide()
    {
        bg4ctl_stop(context);
        receiver.join();
        sender.join();
        bg4ctl_destroy(context);
        bg4ctl_iodevice_destroy(device);
    }
    bg4ctl_context* context;
    bg4ctl_iodevice* device;
    std::thread receiver, sender;
};

struct NotifyLog {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> wire; // "<flags>/<counter>/<type>" of every message sent
    void add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines.size();
    }
};

struct NotifyWired {
    static int32_t forward(void* user, const uint8_t* bytes, uint32_t length)
    {
        auto* self = static_cast<NotifyWired*>(user);
        {
            std::lock_guard<std::mutex> lock(self->log.mutex);
            self->log.wire.push_back(std::to_string(bg4ctl_readU32(bytes + 8)) + "/" +
                                     std::to_string(bg4ctl_readU32(bytes + 12)) + "/" +
                                     std::to_string(bg4ctl_readU32(bytes + 20)));
        }
        return int32_t(bg4ctl_iodevice_handleDriverDataReceived(self->b.device, bytes, length, osaWaitForever));
    }
    NotifyWired()
    {
        bg4ctl_iodevice_setDriverSendCallback(a.device, &forward, this);
        bg4ctl_notifications* n = bg4ctl_getNotifications(b.context);
        bg4ctl_notifications_registerButtonEvent(
            n, [](void* u, bg4ctl_iodevice*, uint32_t t, uint32_t e) {
                static_cast<NotifyLog*>(u)->add("button " + std::to_string(t) + " " + std::to_string(e));
            }, &log);
        bg4ctl_notifications_registerErrorReport(
            n, [](void* u, bg4ctl_iodevice*, uint32_t code, const char* text, uint32_t counter) {
                static_cast<NotifyLog*>(u)->add("error " + std::to_string(code) + " " + text + " " + std::to_string(counter));
            }, &log);
        bg4ctl_notifications_registerLogMessage(
            n, [](void* u, bg4ctl_iodevice*, uint32_t level, const char* text) {
                static_cast<NotifyLog*>(u)->add("log " + std::to_string(level) + " " + std::to_string(std::string(text).size()));
            }, &log);
        bg4ctl_notifications_registerStatusChange(
            n, [](void* u, bg4ctl_iodevice*, uint32_t status, bool flag) {
                static_cast<NotifyLog*>(u)->add("status " + std::to_string(status) + " " + (flag ? "true" : "false"));
            }, &log);
        const bg4ctl_blobCallback blob = [](void* u, bg4ctl_iodevice*, const bg4ctl_keyvalueblob_t* b) {
            const char* text = bg4ctl_keyvalueblob_get_string_entry(b, 1);
            static_cast<NotifyLog*>(u)->add(std::string("blob ") + (text ? text : "<none>"));
        };
        bg4ctl_notifications_registerEventReport(n, blob, &log);
        bg4ctl_notifications_registerRoomdockStatusChange(n, blob, &log);
    }
    // Destroyed in reverse: a (whose sender delivers into b) ends before b, and the log, which
    // both write, outlives them.
    NotifyLog log;
    NotifySide b, a;
};

TEST(Bg4ctlNotifications, AllSixTypesTravel)
{
    NotifyWired wired;
    bg4ctl_notifications* n = bg4ctl_getNotifications(wired.a.context);
    std::vector<uint8_t> buffer(64);
    bg4ctl_keyvalueblob_helper_t* helper = bg4ctl_keyvalueblob_init(buffer.data(), 64);
    bg4ctl_keyvalueblob_add_string_entry(helper, 1, "dock");
    const bg4ctl_keyvalueblob_t* blob = bg4ctl_keyvalueblob_retrieve_handle(helper);
    const std::string longText(300, 'L');
    EXPECT_EQ(bg4ctl_notifications_sendButtonEvent(n, nullptr, 2, 3, osaWaitForever), 0u);
    EXPECT_EQ(bg4ctl_notifications_sendErrorReport(n, nullptr, 2, osaWaitForever, "Invalid payload size", 41), 0u);
    EXPECT_EQ(bg4ctl_notifications_sendLogMessage(n, nullptr, 1, longText.c_str(), osaWaitForever), 0u);
    EXPECT_EQ(bg4ctl_notifications_sendStatusChange(n, nullptr, 7, true, osaWaitForever), 0u);
    EXPECT_EQ(bg4ctl_notifications_sendEventReport(n, wired.a.device, blob, osaWaitForever), 0u);
    EXPECT_EQ(bg4ctl_notifications_sendRoomdockStatusChange(n, wired.a.device, blob, osaWaitForever), 0u);
    EXPECT_EQ(bg4ctl_notifications_sendEventReport(n, nullptr, blob, osaWaitForever), 128u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return wired.log.count() == 6; }));
    std::lock_guard<std::mutex> lock(wired.log.mutex);
    std::vector<std::string> got = wired.log.lines;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"blob dock", "blob dock", "button 2 3", "error 2 Invalid payload size 41",
                                             "log 1 200", "status 7 true"}));
    std::vector<std::string> wire = wired.log.wire;
    std::sort(wire.begin(), wire.end());
    // Flags 1 only for button events and error reports; counter 0 except the error report's.
    EXPECT_EQ(wire, (std::vector<std::string>{"0/0/2", "0/0/3", "0/0/4", "0/0/5", "1/0/0", "1/41/1"}));
}

TEST(Bg4ctlNotifications, ShortAndMalformedAreDropped)
{
    NotifyWired wired;
    auto deliver = [&](const std::vector<uint8_t>& payload) {
        std::vector<uint8_t> bytes(20, 0);
        bg4ctl_writeU32(bytes.data(), bg4ctl_protocolVersion);
        bg4ctl_writeU32(bytes.data() + 4, 4);
        bg4ctl_writeU32(bytes.data() + 16, uint32_t(payload.size()));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bg4ctl_iodevice_handleDriverDataReceived(wired.b.device, bytes.data(), uint32_t(bytes.size()), 0);
    };
    auto typed = [](uint32_t type, std::vector<uint8_t> rest) {
        std::vector<uint8_t> v(4);
        bg4ctl_writeU32(v.data(), type);
        v.insert(v.end(), rest.begin(), rest.end());
        return v;
    };
    // A blob claiming 16 bytes with an entry reaching past them; a well-formed one of 16.
    const std::vector<uint8_t> badBlob{16, 0, 1, 0, 32, 0, 1, 0, 0, 0, 20, 0, 'x', 0, 0, 0};
    const std::vector<uint8_t> goodBlob{16, 0, 1, 0, 12, 0, 1, 0, 0, 0, 2, 0, 'x', 0, 0, 0};
    EXPECT_EQ(deliver({1, 2}), 0u);                                 // under 4 bytes
    EXPECT_EQ(deliver(typed(6, {0, 0, 0, 0, 0, 0, 0, 0})), 0u);     // unknown type
    EXPECT_EQ(deliver(typed(0, {1, 0, 0, 0, 2, 0})), 0u);           // 6 bytes of 8
    EXPECT_EQ(deliver(typed(4, std::vector<uint8_t>(15, 0))), 0u);  // 15 bytes of 16
    EXPECT_EQ(deliver(typed(4, badBlob)), 0u);
    EXPECT_EQ(deliver(typed(5, goodBlob)), 0u);
    EXPECT_EQ(deliver(typed(0, {1, 0, 0, 0, 2, 0, 0, 0})), 0u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return wired.log.count() == 2; }));
    std::lock_guard<std::mutex> lock(wired.log.mutex);
    EXPECT_EQ(wired.log.lines, (std::vector<std::string>{"blob x", "button 1 2"}));
}

} // namespace
