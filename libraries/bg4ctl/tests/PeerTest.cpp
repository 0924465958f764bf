// Our notifications decoded by a python3 model of the Button written from the wire format, and its
// messages, split at every byte or several per write, reassembled and delivered.
#include "bg4ctl/notifications.h"

#include <osa/osa.h>

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <future>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct PeerLines {
    std::mutex mutex;
    std::vector<std::string> lines;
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

int32_t writeAll(void* user, const uint8_t* bytes, uint32_t length)
{
    const int fd = *static_cast<int*>(user);
    uint32_t done = 0;
    while (done < length) {
        const ssize_t n = ::send(fd, bytes + done, length - done, MSG_NOSIGNAL);
        if (n <= 0)
            return -1;
        done += uint32_t(n);
    }
    return int32_t(done);
}

TEST(Bg4ctlPeer, NotificationsBothWays)
{
    if (testsupport::findProgram("python3").empty())
        GTEST_SKIP() << "python3 is not installed";
    testsupport::TempDir dir;
    const std::string path = dir.file("control.sock");
    const std::string ready = dir.file("ready");
    auto peer = std::async(std::launch::async, [&] {
        return testsupport::runProcess(
            "python3", {testsupport::sourceDir() + "/tests/peers/buttongen4/control_peer.py", path, ready}, "", 60000);
    });
    struct stat info {};
    ASSERT_TRUE(testsupport::waitUntil([&] { return ::stat(ready.c_str(), &info) == 0; }));
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    bg4ctl_context* context = bg4ctl_create(5);
    bg4ctl_iodevice* device = bg4ctl_iodevice_create();
    bg4ctl_setIodevice(context, device);
    bg4ctl_iodevice_setDriverSendCallback(device, &writeAll, &fd);
    PeerLines got;
    bg4ctl_notifications* n = bg4ctl_getNotifications(context);
    bg4ctl_notifications_registerButtonEvent(
        n, [](void* u, bg4ctl_iodevice*, uint32_t t, uint32_t e) {
            static_cast<PeerLines*>(u)->add("button " + std::to_string(t) + " " + std::to_string(e));
        }, &got);
    bg4ctl_notifications_registerStatusChange(
        n, [](void* u, bg4ctl_iodevice*, uint32_t s, bool f) {
            static_cast<PeerLines*>(u)->add("status " + std::to_string(s) + (f ? " true" : " false"));
        }, &got);
    bg4ctl_notifications_registerLogMessage(
        n, [](void* u, bg4ctl_iodevice*, uint32_t level, const char* text) {
            static_cast<PeerLines*>(u)->add("log " + std::to_string(level) + " " + text);
        }, &got);
    bg4ctl_notifications_registerEventReport(
        n, [](void* u, bg4ctl_iodevice*, const bg4ctl_keyvalueblob_t* blob) {
            const char* text = bg4ctl_keyvalueblob_get_string_entry(blob, 1);
            static_cast<PeerLines*>(u)->add(std::string("event ") + (text ? text : "<none>"));
        }, &got);
    std::thread receiver([&] { bg4ctl_receiveThreadEntry(context); });
    std::thread sender([&] { bg4ctl_sendThreadEntry(context); });
    std::thread reader([&] {
        uint8_t buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            bg4ctl_iodevice_handleDriverDataReceived(device, buffer, uint32_t(n), osaWaitForever);
        }
    });

    EXPECT_EQ(bg4ctl_notifications_sendButtonEvent(n, nullptr, 2, 3, osaWaitForever), 0u);
    EXPECT_EQ(bg4ctl_notifications_sendErrorReport(n, nullptr, 2, osaWaitForever, "Invalid payload size", 41), 0u);
    EXPECT_EQ(bg4ctl_notifications_sendLogMessage(n, nullptr, 1, "hello", osaWaitForever), 0u);
    EXPECT_EQ(bg4ctl_notifications_sendStatusChange(n, nullptr, 7, true, osaWaitForever), 0u);
    EXPECT_TRUE(testsupport::waitUntil([&] { return got.count() == 4; }));
    ::shutdown(fd, SHUT_RDWR);
    reader.join();
    const testsupport::ProcessResult result = peer.get();
    EXPECT_EQ(result.output, "ok\n") << result.error;
    bg4ctl_stop(context);
    receiver.join();
    sender.join();
    bg4ctl_destroy(context);
    bg4ctl_iodevice_destroy(device);
    ::close(fd);
    std::lock_guard<std::mutex> lock(got.mutex);
    ASSERT_EQ(got.lines.size(), 4u);
    EXPECT_EQ(got.lines[0], "button 5 6") << "sent one byte per write, before the others";
    std::vector<std::string> rest(got.lines.begin() + 1, got.lines.end());
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"event dock", "log 4 from the button", "status 9 false"}));
}

} // namespace
