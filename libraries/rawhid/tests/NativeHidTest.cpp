// The native HID routines over the simulated link: a device side made by the test (SOCK_SEQPACKET
// sockets in a private folder) and a back end built from the test's own interface table.
#include "rawhid/NativeHid.h"

#include <hid/SimulatedHidLinks.h>
#include <hid/hid.h>

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// The constructor binds and listens, so a side must exist before the code under test opens its
// path. That open can finish before accept() is called, because the connection waits in the
// backlog. Packet sockets keep message boundaries, so one send or receive is one whole report.
class DeviceSide {
public:
    explicit DeviceSide(const std::string& path)
    {
        m_listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and the copy stops one byte short, so the path always ends in a
        // NUL.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(m_listener, 4), 0);
    }
    ~DeviceSide()
    {
        // The peer is still -1 in tests that open a link but never call accept().
        if (m_peer >= 0)
            ::close(m_peer);
        ::close(m_listener);
    }
    void accept() { m_peer = ::accept(m_listener, nullptr, nullptr); }
    void send(const std::string& report) { ASSERT_EQ(::send(m_peer, report.data(), report.size(), 0), ssize_t(report.size())); }
    // The next datagram, or "<none>" when nothing arrives within a short wait.
    std::string receive(int waitMs = 5000)
    {
        pollfd waiting{m_peer, POLLIN, 0};
        if (::poll(&waiting, 1, waitMs) != 1)
            return "<none>";
        char buffer[4096];
        const ssize_t got = ::recv(m_peer, buffer, sizeof(buffer), 0);
        return got >= 0 ? std::string(buffer, size_t(got)) : std::string("<error>");
    }

private:
    int m_listener = -1;
    int m_peer = -1;
};

class NativeHid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last two numbers are the input and output report lengths including the ID byte, so
        // 65 leaves the 64 payload bytes the tests expect. Control and pump differ only in path
        // and usage.
        rawhid::SimulatedHidLink control{m_dir.file("c.sock"), 0x2F4E, 0x0104, 0x81, 0x83, 65, 65};
        rawhid::SimulatedHidLink pump{m_dir.file("p.sock"), 0x2F4E, 0x0104, 0x81, 0x82, 65, 65};
        rawhid::SimulatedHidLink empty{m_dir.file("e.sock"), 0x0010, 0x0001, 0x81, 0x83, 0, 0};
        // The order matters: a search that fits several links is expected to give the first, and
        // the tests index this list as 0 pump, 1 control, 2 empty.
        m_links = {pump, control, empty};
        // The lambda captures its own copy, so the factory does not depend on the fixture's
        // members.
        const auto links = m_links;
        rawhid::setNativeHidBackEndFactory([links] { return hid::make_simulated_hid(links); });
    }
    // The factory is set outside the fixture object and would otherwise remain after the test.
    void TearDown() override { rawhid::setNativeHidBackEndFactory(nullptr); }

    testsupport::TempDir m_dir;
    std::vector<rawhid::SimulatedHidLink> m_links;
};

// The result points into the text and is valid only as long as that string, which for a temporary
// means until the end of the calling statement.
const uint8_t* bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

TEST_F(NativeHid, OpenSelectsByIdsAndUsages)
{
    DeviceSide pump(m_links[0].path);
    DeviceSide control(m_links[1].path);
    // This side listens too, so its kHidNoReports result comes from the zero report lengths and
    // not from a failed connection.
    DeviceSide empty(m_links[2].path);
    // A zero field matches anything: usage 0x83 alone skips the pump and finds control, while IDs
    // without usages stop at the pump, which is listed first. 0x10083 cut to 16 bits would be 0x83
    // and open control, so that case shows the full value is compared.
    struct Case {
        uint16_t vendor, product;
        int32_t page, usage;
        int32_t error; // 0: opens
        const char* expectPath;
    } cases[] = {
        {0x2F4E, 0x0104, 0x81, 0x83, 0, "c.sock"},
        {0x2F4E, 0x0104, 0x81, 0x82, 0, "p.sock"},
        {0x2F4E, 0x0104, 0, 0, 0, "p.sock"},
        {0, 0, 0, 0x83, 0, "c.sock"},
        {0x2F4E, 0x0104, 0x81, 0x10083, rawhid::kHidNotFound, nullptr}, // above 16 bits never matches
        {0x2F4E, 0x0105, 0, 0, rawhid::kHidNotFound, nullptr},
        {0x0010, 0, 0, 0, rawhid::kHidNoReports, nullptr},
    };
    for (const Case& c : cases) {
        int32_t error = 0;
        rawhid::NativeHidDevice* device = rawhid::findHidDevice(c.vendor, c.product, c.page, c.usage, &error);
        SCOPED_TRACE(testing::Message() << std::hex << c.vendor << ":" << c.product << " " << c.page << "/" << c.usage);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(device != nullptr, c.error == 0);
        if (device) {
            EXPECT_EQ(rawhid::hidInputPayloadSize(device), 64);
            EXPECT_EQ(rawhid::hidOutputPayloadSize(device), 64);
            DeviceSide& side = std::string(c.expectPath) == "c.sock" ? control : pump;
            side.accept();
            EXPECT_EQ(rawhid::writeHidReport(device, bytes("k"), 1, nullptr, 1000), 1);
            // The report on the wire is padded, so only the ID byte and the first payload byte are
            // compared. The explicit length 2 is needed because a plain "\0k" literal would end at
            // its first character.
            EXPECT_EQ(side.receive().substr(0, 2), std::string("\0k", 2));
        }
        // Also reached with a null device in the cases that expect an error.
        rawhid::closeHidDevice(device);
    }
}

TEST_F(NativeHid, OpenByPath)
{
    DeviceSide control(m_links[1].path);
    int32_t error = 0;
    EXPECT_EQ(rawhid::openHidDevicePath(m_dir.file("other.sock").c_str(), &error), nullptr);
    EXPECT_EQ(error, rawhid::kHidNotFound);
    EXPECT_EQ(rawhid::openHidDevicePath(std::string(64, 'a').c_str(), &error), nullptr);
    EXPECT_EQ(error, rawhid::kHidNotFound);
    // This path is in the table but has no listener, which gives a different error from the
    // unknown paths above.
    EXPECT_EQ(rawhid::openHidDevicePath(m_links[0].path.c_str(), &error), nullptr) << "nobody listens";
    EXPECT_EQ(error, rawhid::kHidQueryFailed);
    // The same path opens below without the two extra numbers, so the refusal comes from them.
    EXPECT_EQ(rawhid::openHidDevicePathEx(m_links[1].path.c_str(), 1, 2, &error), nullptr);
    EXPECT_EQ(error, rawhid::kHidNotSupported);
    rawhid::NativeHidDevice* device = rawhid::openHidDevicePath(m_links[1].path.c_str(), &error);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(rawhid::hidInputPayloadSize(device), 64);
    rawhid::closeHidDevice(device);
    EXPECT_EQ(rawhid::hidInputPayloadSize(nullptr), 0);
    EXPECT_EQ(rawhid::hidOutputPayloadSize(nullptr), 0);
}

TEST_F(NativeHid, TransfersFrameReportsWithIdZero)
{
    DeviceSide control(m_links[1].path);
    int32_t error = 0;
    rawhid::NativeHidDevice* device = rawhid::findHidDevice(0x2F4E, 0x0104, 0x81, 0x83, &error);
    ASSERT_NE(device, nullptr);
    control.accept();

    const std::string full(64, 'f');
    // A completed write always puts 65 bytes on the wire: for length 3 that is 1 ID byte, 3 data
    // bytes and 61 zeros. Lengths 0 and 65 lie just outside the accepted range of 1 to 64.
    struct WriteCase {
        uint32_t length;
        int32_t status;
        std::string onWire; // "<none>": nothing is sent
    } writes[] = {
        {0, rawhid::kHidBadLength, "<none>"},
        {3, rawhid::kHidCompleted, std::string(1, '\0') + "fff" + std::string(61, '\0')},
        {64, rawhid::kHidCompleted, std::string(1, '\0') + full},
        {65, rawhid::kHidBadLength, "<none>"},
    };
    // One byte longer than the largest payload, so even the refused 65-byte case points at enough
    // data.
    const std::string source(65, 'f');
    for (const WriteCase& w : writes) {
        SCOPED_TRACE(w.length);
        int32_t count = -1;
        EXPECT_EQ(rawhid::writeHidReport(device, bytes(source), w.length, &count, 1000), w.status);
        if (w.status == rawhid::kHidCompleted) {
            EXPECT_EQ(count, 64) << "the report's capacity, not the length";
        }
        EXPECT_EQ(control.receive(w.status == rawhid::kHidCompleted ? 5000 : 50), w.onWire);
    }

    uint8_t buffer[64];
    int32_t count = -1;
    EXPECT_EQ(rawhid::readHidReport(device, buffer, 64, &count, 30), rawhid::kHidTimeout);
    EXPECT_EQ(rawhid::readHidReport(device, buffer, 65, &count, 30), rawhid::kHidBadLength) << "longer than a report";
    // Eight bytes are the ID and seven letters, so the read must report a count of 7.
    control.send(std::string("\x07payload", 8)); // the ID byte is dropped whatever its value
    EXPECT_EQ(rawhid::readHidReport(device, buffer, 64, &count, 5000), rawhid::kHidCompleted);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size_t(count)), "payload");
    // A report of just the ID byte is a completed read with no payload, not an error.
    control.send(std::string(1, '\0'));
    EXPECT_EQ(rawhid::readHidReport(device, buffer, 64, &count, 5000), rawhid::kHidCompleted);
    EXPECT_EQ(count, 0);
    // Ten payload bytes do not fit a buffer of 4, and the read must fail instead of handing over a
    // shortened report.
    control.send(std::string(1, '\0') + "0123456789");
    EXPECT_EQ(rawhid::readHidReport(device, buffer, 4, &count, 5000), rawhid::kHidBadLength) << "short read buffer";

    EXPECT_EQ(rawhid::readHidReport(nullptr, buffer, 64, &count, 0), rawhid::kHidNoDevice);
    EXPECT_EQ(rawhid::writeHidReport(nullptr, buffer, 1, &count, 0), rawhid::kHidNoDevice);
    rawhid::closeHidDevice(device);
    rawhid::closeHidDevice(nullptr);
}

TEST_F(NativeHid, UnpluggedDeviceFailsTransfers)
{
    // Held by pointer so that the device side can be destroyed while the host's device is still
    // open.
    auto control = std::make_unique<DeviceSide>(m_links[1].path);
    rawhid::NativeHidDevice* device = rawhid::findHidDevice(0x2F4E, 0x0104, 0x81, 0x83, nullptr);
    ASSERT_NE(device, nullptr);
    control->accept();
    // Closes both the peer and the listener. The read must then report a failure and not wait out
    // its 5000 ms as a timeout.
    control.reset();
    uint8_t buffer[64];
    EXPECT_EQ(rawhid::readHidReport(device, buffer, 64, nullptr, 5000), rawhid::kHidReadFailed);
    EXPECT_EQ(rawhid::writeHidReport(device, buffer, 1, nullptr, 5000), rawhid::kHidWriteFailed);
    rawhid::closeHidDevice(device);
}

} // namespace
