#include "button/link/Functions.h"
#include "button/link/HIDApiUsbLayer.h"

#include <hid/hid.h>
#include <hid/hidapi_exports.h>

#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listening SOCK_SEQPACKET socket standing for one simulated interface (or only bound, so that
// connecting fails as an interface held elsewhere does).
struct SimulatedInterface {
    SimulatedInterface(const std::string& path, bool listening) : path(path)
    {
        fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        if (listening)
            ::listen(fd, 4);
    }
    ~SimulatedInterface()
    {
        if (peer >= 0)
            ::close(peer);
        ::close(fd);
    }
    int accept()
    {
        if (peer < 0)
            peer = ::accept(fd, nullptr, nullptr);
        return peer;
    }
    std::string path;
    int fd = -1;
    int peer = -1;
};

rawhid::SimulatedHidLink link(const std::string& path, uint16_t product, int input = 1024, int output = 1024)
{
    rawhid::SimulatedHidLink l;
    l.path = path;
    l.vendorId = 0x2F4E;
    l.productId = product;
    l.inputReportLength = input;
    l.outputReportLength = output;
    return l;
}

void useLinks(const std::vector<rawhid::SimulatedHidLink>& links)
{
    hid::setExportedBackEndFactory([links] { return hid::make_simulated_hid(links); });
    hid_exit();
}

TEST(UsbLayer, TriesGen2ThenGen3AndCarriesTheErrorCodeOver)
{
    testsupport::TempDir dir;
    SimulatedInterface held(dir.file("gen2"), false);
    SimulatedInterface free3(dir.file("gen3"), true);
    struct Case {
        const char* name;
        std::vector<rawhid::SimulatedHidLink> links;
        bool open;
        int openError;
        const char* product;
    };
    const std::vector<Case> cases = {
        {"no Button", {}, false, 1, "0"},
        {"Gen2 held, no Gen3", {link(held.path, 0x0102)}, false, 2, "0"},
        {"Gen2 held, Gen3 free", {link(held.path, 0x0102), link(free3.path, 0x0103)}, true, 0, "0x0103"},
        {"another vendor's device", {[&] { auto l = link(free3.path, 0x0102); l.vendorId = 0x1234; return l; }()}, false, 1, "0"},
    };
    for (const Case& c : cases) {
        useLinks(c.links);
        auto layer = Functions::createUsbLayer(0, 0, nullptr);
        EXPECT_EQ(layer->isOpen(), c.open) << c.name;
        EXPECT_EQ(layer->openError(), c.openError) << c.name;
        EXPECT_EQ(layer->productIdText().toStdString(), c.product) << c.name;
        EXPECT_EQ(layer->vendorIdText().toStdString(), c.open ? "0x2F4E" : "0") << c.name;
        if (!c.open) {
            char buffer[8];
            uint16_t length = 8;
            EXPECT_EQ(layer->mfReceiveReport(buffer, length), IUsbLayer::ReceiveError) << c.name;
            EXPECT_EQ(layer->maxInputReportLength(), 0) << c.name;
            bool ok = true;
            layer->mfSendReport(buffer, 8);
            EXPECT_TRUE(layer->lastSendResult(ok));
            EXPECT_FALSE(ok);
        }
    }
    hid::setExportedBackEndFactory(nullptr);
    hid_exit();
}

TEST(UsbLayer, ReadsWithoutWaitingAndWritesWholeReports)
{
    testsupport::TempDir dir;
    SimulatedInterface button(dir.file("button"), true);
    SimulatedInterface zero(dir.file("zero"), true);
    useLinks({link(zero.path, 0x0103, 1, 0), link(button.path, 0x0102, 65, 65)});

    {
        // Lengths the device does not give fall back to 1024 and 4096.
        auto unsized = std::make_unique<HIDApiUsbLayer>(0, 0, nullptr, ButtonIds{0x2F4E, 0x0999, 0x0103, 0x0104});
        ASSERT_TRUE(unsized->isOpen());
        EXPECT_EQ(unsized->maxInputReportLength(), 1024);
        EXPECT_EQ(unsized->maxOutputReportLength(), 4096);
    }

    // The device path picks the interface among those with the ids.
    const std::wstring path(button.path.begin(), button.path.end());
    auto layer = Functions::createUsbLayer(0, 0, path.c_str());
    ASSERT_TRUE(layer->isOpen());
    EXPECT_EQ(layer->productIdText().toStdString(), "0x0102");
    EXPECT_EQ(layer->maxInputReportLength(), 64);
    EXPECT_EQ(layer->maxOutputReportLength(), 65);
    const int peer = button.accept();
    ASSERT_GE(peer, 0);

    char buffer[64];
    uint16_t length = sizeof buffer;
    EXPECT_EQ(layer->mfReceiveReport(buffer, length), IUsbLayer::NoReport);
    EXPECT_EQ(length, 0);
    const char report[] = "\x00\xfe\x01\x02";
    ASSERT_EQ(::send(peer, report, 4, 0), 4);
    for (int i = 0; i < 5000 && layer->mfReceiveReport(buffer, length = sizeof buffer) == IUsbLayer::NoReport; ++i)
        ::usleep(1000);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(std::string(buffer, 3), "\xfe\x01\x02");

    layer->mfSendReport("\x00\xff", 2);
    bool ok = false;
    EXPECT_TRUE(layer->lastSendResult(ok));
    EXPECT_TRUE(ok);
    char received[128];
    ASSERT_EQ(::recv(peer, received, sizeof received, 0), 65);

    EXPECT_TRUE(layer->mpClose());
    EXPECT_FALSE(layer->mpClose());
    EXPECT_EQ(layer->mfReceiveReport(buffer, length), IUsbLayer::ReceiveError);
    layer.reset();
    EXPECT_EQ(HIDApiUsbLayer::liveCount(), 0);
    hid::setExportedBackEndFactory(nullptr);
    hid_exit();
}

} // namespace
