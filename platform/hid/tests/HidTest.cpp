#include "hid/hid.h"
#include "hid/hidapi_exports.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::map<std::string, std::string> descriptors()
{
    static const std::map<std::string, std::string> built = [] {
        const auto result = testsupport::runProcess(
            "/usr/bin/python3", {testsupport::sourceDir() + "/platform/hid/tests/descriptors.py"});
        std::map<std::string, std::string> out;
        const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(result.output)).object();
        for (const QString& name : json.keys())
            out[name.toStdString()] = QByteArray::fromHex(json.value(name).toString().toLatin1()).toStdString();
        return out;
    }();
    return built;
}

TEST(ReportDescriptor, FindsTheApplicationUsageAndTheLargestReports)
{
    struct Case {
        const char* name;
        uint16_t page, usage;
        int input, output;
        bool numbered;
    };
    const Case cases[] = {
        {"unnumbered", 0xFF00, 0x01, 1024, 1024, false},
        {"numbered", 0xFF01, 0x07, 64, 16, true},
        {"no_output", 0x000C, 0x01, 3, 0, false},
    };
    const auto built = descriptors();
    ASSERT_EQ(built.size(), 3u);
    for (const Case& c : cases) {
        const std::string& d = built.at(c.name);
        hid::DescriptorSummary s;
        ASSERT_TRUE(hid::parseReportDescriptor(reinterpret_cast<const uint8_t*>(d.data()), d.size(), s)) << c.name;
        EXPECT_EQ(s.usagePage, c.page) << c.name;
        EXPECT_EQ(s.usage, c.usage) << c.name;
        EXPECT_EQ(s.inputReportLength, c.input) << c.name;
        EXPECT_EQ(s.outputReportLength, c.output) << c.name;
        EXPECT_EQ(s.numberedReports, c.numbered) << c.name;
        // Cut inside an item: malformed.
        hid::DescriptorSummary cut;
        EXPECT_FALSE(hid::parseReportDescriptor(reinterpret_cast<const uint8_t*>(d.data()), d.size() - 2, cut)) << c.name;
    }
}

// A fake sysfs tree whose nodes are socket pairs: the test holds the device's end.
struct FakeHidraw {
    testsupport::TempDir dir;
    std::map<std::string, int> deviceEnds;
    std::map<std::string, bool> refuse;

    void addNode(const std::string& name, const char* hidId, const std::string& descriptor)
    {
        const std::string device = dir.path() + "/class/hidraw/" + name + "/device";
        ::mkdir((dir.path() + "/class").c_str(), 0700);
        ::mkdir((dir.path() + "/class/hidraw").c_str(), 0700);
        ::mkdir((dir.path() + "/class/hidraw/" + name).c_str(), 0700);
        ::mkdir(device.c_str(), 0700);
        testsupport::writeFile(device + "/uevent", std::string("DRIVER=hid-generic\nHID_ID=") + hidId + "\nHID_NAME=x\n");
        testsupport::writeFile(device + "/report_descriptor", descriptor);
    }
    hid::NodeOpener opener()
    {
        return [this](const std::string& path) {
            if (refuse[path])
                return -1;
            int pair[2];
            if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
                return -1;
            deviceEnds[path] = pair[1];
            return pair[0];
        };
    }
    ~FakeHidraw()
    {
        for (auto& end : deviceEnds)
            ::close(end.second);
    }
};

TEST(Hidraw, EnumeratesOpensByExactPathAndFramesReports)
{
    FakeHidraw fake;
    const auto built = descriptors();
    fake.addNode("hidraw12", "0003:00002F4E:00000103", built.at("numbered"));
    fake.addNode("hidraw1", "0003:00002F4E:00000103", built.at("unnumbered"));
    fake.addNode("hidraw2", "0003:00001234:00000001", built.at("no_output"));
    hid::setExportedBackEndFactory([&fake] { return hid::make_hidraw_hid(fake.dir.path(), fake.opener()); });
    hid_exit();
    ASSERT_EQ(hid_init(), 0);

    hid_device_info* list = hid_enumerate(0x2F4E, 0, 0, 0, nullptr);
    std::vector<std::string> paths;
    for (hid_device_info* d = list; d; d = d->next) {
        paths.push_back(d->path);
        EXPECT_EQ(d->interface_number, -1);
    }
    hid_free_enumeration(list);
    EXPECT_EQ(paths, (std::vector<std::string>{"/dev/hidraw1", "/dev/hidraw12"}));

    // "/dev/hidraw1" lies inside "/dev/hidraw12": only the equal path is taken.
    unsigned int error = 0;
    hid_device* device = hid_open(0x2F4E, 0x0103, nullptr, 0, 0, &error, L"/dev/hidraw1");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(fake.deviceEnds.count("/dev/hidraw12"), 0u);
    EXPECT_EQ(hid_get_max_input_report_length(device), 1023);
    EXPECT_EQ(hid_get_max_output_report_length(device), 1024);
    const int end = fake.deviceEnds.at("/dev/hidraw1");

    // Unnumbered input arrives without an ID byte; the caller gets the body.
    unsigned char body[2048];
    hid_set_nonblocking(device, 1);
    EXPECT_EQ(hid_read(device, body, sizeof body), 0);
    const std::string report = std::string("\xff") + std::string(1022, 'r');
    ASSERT_EQ(::send(end, report.data(), report.size(), 0), ssize_t(report.size()));
    ASSERT_EQ(hid_read_timeout(device, body, sizeof body, 5000), 1023);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(body), 1023), report);

    // A short write is padded to the output report length.
    const unsigned char out[] = {0, 0xfe, 1, 2};
    EXPECT_EQ(hid_write(device, out, sizeof out), 1024);
    char received[2048];
    ASSERT_EQ(::recv(end, received, sizeof received, 0), 1024);
    EXPECT_EQ(std::string(received, 4), std::string("\x00\xfe\x01\x02", 4));
    EXPECT_EQ(std::string(received + 4, 1020), std::string(1020, '\0'));
    hid_close(device);

    // No equal path: nothing is opened though a Button is present; the error code stays.
    error = 0;
    EXPECT_EQ(hid_open(0x2F4E, 0x0103, nullptr, 0, 0, &error, L"/dev/hidraw"), nullptr);
    EXPECT_EQ(error, 0u);
    // A node that refuses to open: error code 1.
    fake.refuse["/dev/hidraw12"] = true;
    EXPECT_EQ(hid_open(0x2F4E, 0x0103, nullptr, 0, 0, &error, L"/dev/hidraw12"), nullptr);
    EXPECT_EQ(error, 1u);
    EXPECT_NE(hid_error(nullptr), nullptr);
    // Without a path the first interface with the ids is taken.
    device = hid_open(0x1234, 0x0001, nullptr, 0, 0, &error, nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(hid_get_max_output_report_length(device), 0);
    hid_close(device);

    hid::setExportedBackEndFactory(nullptr);
    hid_exit();
}

// The descriptor is non-blocking underneath: a transfer is tried first and poll waits only when it
// would block. Time-outs, queued and late reports, a full queue and a vanished peer still give the
// results of the interface.
TEST(Hidraw, TransfersHonourTimeOutsOverTheNonBlockingDescriptor)
{
    FakeHidraw fake;
    fake.addNode("hidraw3", "0003:00002F4E:00000104", descriptors().at("numbered"));
    auto backEnd = hid::make_hidraw_hid(fake.dir.path(), fake.opener());
    std::unique_ptr<hid::Device> device = backEnd->open("/dev/hidraw3", nullptr);
    ASSERT_NE(device, nullptr);
    const int end = fake.deviceEnds.at("/dev/hidraw3");
    uint8_t buffer[128];

    // Nothing queued: 0 at once without a wait, 0 after the time-out with one.
    EXPECT_EQ(device->read(buffer, sizeof buffer, 0), 0);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(device->read(buffer, sizeof buffer, 60), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(55));

    // Queued reports come back one per read, in order, also with a zero time-out.
    for (char id : {'\x01', '\x02'}) {
        const std::string report = std::string(1, id) + std::string(10, id);
        ASSERT_EQ(::send(end, report.data(), report.size(), 0), ssize_t(report.size()));
    }
    EXPECT_EQ(device->read(buffer, sizeof buffer, 0), 11);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(device->read(buffer, sizeof buffer, 0), 11);
    EXPECT_EQ(buffer[0], 2);

    // A report that arrives while a read waits ends the wait.
    std::thread late([end] {
        const char report[] = "\x03late";
        ::send(end, report, 5, 0);
    });
    EXPECT_EQ(device->read(buffer, sizeof buffer, 10000), 5);
    EXPECT_EQ(buffer[0], 3);
    late.join();

    // A queue the device does not drain: writes time out (at once with 0), and go out once it drains.
    const uint8_t out[17] = {0};
    int queued = 0;
    while (device->write(out, sizeof out, 0) == int(sizeof out))
        ASSERT_LT(++queued, 100000);
    EXPECT_GT(queued, 0);
    EXPECT_EQ(device->write(out, sizeof out, 0), 0);
    EXPECT_EQ(device->write(out, sizeof out, 30), 0);
    std::thread drain([end, queued] {
        char sink[64];
        for (int i = 0; i < queued; ++i)
            ::recv(end, sink, sizeof sink, 0);
    });
    EXPECT_EQ(device->write(out, sizeof out, 10000), int(sizeof out));
    drain.join();

    // The device side gone: both directions fail.
    ::close(end);
    fake.deviceEnds.erase("/dev/hidraw3");
    EXPECT_EQ(device->read(buffer, sizeof buffer, 1000), -1);
    EXPECT_EQ(device->write(out, sizeof out, 1000), -1);
}

} // namespace
