// The facade made as the USB Button link makes it ({5, 5000}) talking through a socketpair to a
// python3 Button written from the wire format, which checks versions, counters and sizes.
#include "bg4ctl/ButtonGen4DeviceSync.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

struct Quiet : bg4ctl::ButtonListener {
    void onQuickButtonEvent(bool) override {}
    void onMainButtonEvent(bool) override {}
    void onStatusChangeKind0(bool) override {}
    void onStatusChangeKind1(bool) override {}
    void onLogMessage(uint32_t, const std::string&) override {}
    bg4ctl::statusCode onGetterRequest(const std::vector<uint8_t>&, std::vector<uint8_t>&) override
    {
        return bg4ctl::NotImplemented;
    }
};

class PythonButton {
public:
    explicit PythonButton(const std::string& version)
    {
        verdictPath = dir.file("verdict");
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            return;
        local = fds[0];
        const std::string script = testsupport::sourceDir() + "/tests/peers/buttongen4/gen4_button.py";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        std::vector<std::string> args = {"python3", script, "3", version, verdictPath};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The facade's reply time-out starts with each request: wait until the Button serves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pid > 0 && ::access((verdictPath + ".ready").c_str(), F_OK) != 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));

        facade = bg4ctl::createButtonGen4DeviceSync({5, std::chrono::milliseconds(5000)}, std::make_shared<Quiet>());
        const int fd = local;
        facade->setSendFunction([fd](const uint8_t* data, int64_t length) {
            int64_t done = 0;
            while (done < length) {
                const ssize_t n = ::send(fd, data + done, size_t(length - done), MSG_NOSIGNAL);
                if (n <= 0)
                    return false;
                done += n;
            }
            return true;
        });
        reader = std::thread([this, fd] {
            uint8_t buffer[4096];
            for (;;) {
                const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
                if (n <= 0)
                    break;
                facade->handleReceivedData(buffer, uint32_t(n));
            }
        });
    }

    // Closes our side for writing, lets the Button write its verdict, and answers it.
    std::string finish()
    {
        facade->disconnect();
        ::shutdown(local, SHUT_WR);
        if (reader.joinable())
            reader.join();
        int status = 0;
        if (pid > 0)
            ::waitpid(pid, &status, 0);
        ::close(local);
        std::ifstream in(verdictPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    ~PythonButton()
    {
        if (reader.joinable())
            finish();
    }

    testsupport::TempDir dir;
    std::string verdictPath;
    int local = -1;
    pid_t pid = -1;
    std::unique_ptr<bg4ctl::ButtonGen4DeviceSync> facade;
    std::thread reader;
};

TEST(Bg4ctlPythonButton, EveryOperationTheLinkUsesAgainstAButtonOfVersion16)
{
    if (testsupport::findProgram("python3").empty())
        GTEST_SKIP() << "python3 is not installed";
    PythonButton button("1.6");
    bg4ctl::ButtonGen4DeviceSync& f = *button.facade;
    EXPECT_EQ(f.setClientState(2), bg4ctl::Ok);
    bg4ctl_ledState led = bg4ctl_led_invalid;
    EXPECT_EQ(f.getLedState(led), bg4ctl::Ok);
    EXPECT_EQ(led, 3u);
    bool paired = false;
    EXPECT_EQ(f.isPaired(paired), bg4ctl::Ok);
    EXPECT_TRUE(paired);
    bg4ctl::ManufacturingInfoBlob info;
    EXPECT_EQ(f.getManufacturingInfo(info), bg4ctl::Ok);
    EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_serialNumber), "SN-PY2");
    EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_buttonType), "2 GEN4.1");
    bg4ctl::ConnectionInfoBlob connection;
    EXPECT_EQ(f.getConnectionInfo(connection), bg4ctl::Ok);
    EXPECT_STREQ(connection.getString(bg4ctl::CI_KEY_meetingRoomLocation), "Py Floor");
    bg4ctl::PeripheralStateBlob peripheral;
    peripheral.addBoolean(bg4ctl::PS_KEY_cameraOwnershipRequest, true);
    peripheral.addBoolean(bg4ctl::PS_KEY_speakerphoneOwnershipRequest, true);
    EXPECT_EQ(f.setPeripheralState(peripheral), bg4ctl::Ok);
    std::vector<uint8_t> certificate;
    EXPECT_EQ(f.getCertificate(certificate), bg4ctl::Ok);
    EXPECT_EQ(certificate, std::vector<uint8_t>(1200, 0xC2));
    std::vector<uint8_t> answer;
    EXPECT_EQ(f.signEcdsaData(std::vector<uint8_t>(64, 9), answer), bg4ctl::Ok);
    EXPECT_EQ(answer.size(), 32u);
    EXPECT_EQ(answer[0], 64u);
    EXPECT_EQ(f.signHmacData(std::vector<uint8_t>(5000, 9), answer), bg4ctl::Ok);
    EXPECT_EQ(answer[0], uint8_t(5000));
    EXPECT_EQ(f.signHmacData(std::vector<uint8_t>(5001, 9), answer), bg4ctl::InvalidPayload);
    EXPECT_EQ(f.getSessionVerificationKey(std::vector<uint8_t>(16, 1), answer), bg4ctl::Ok);
    EXPECT_EQ(answer[1], 17u);
    uint16_t major = 0;
    uint16_t minor = 0;
    EXPECT_EQ(f.getProtocolVersion(major, minor), bg4ctl::Ok);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 6);
    EXPECT_EQ(button.finish(), "ok\ntypes: 6,8,11,14,10,2,1,3,5\n");
}

TEST(Bg4ctlPythonButton, OlderButtonsAnswerWithTheirShorterRecords)
{
    if (testsupport::findProgram("python3").empty())
        GTEST_SKIP() << "python3 is not installed";
    for (int minor : {2, 3, 4}) {
        SCOPED_TRACE(minor);
        PythonButton button("1." + std::to_string(minor));
        bg4ctl::ManufacturingInfoBlob info;
        ASSERT_EQ(button.facade->getManufacturingInfo(info), bg4ctl::Ok);
        EXPECT_EQ(info.count(), 12u);
        EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_versionNumber), "4.1.7");
        uint64_t numbers = 0;
        ASSERT_TRUE(info.getUint64(bg4ctl::MI_KEY_numbers12, numbers));
        EXPECT_EQ(numbers, minor >= 3 ? 7u + (uint64_t(3) << 32) : 0u);
        uint32_t number4 = 99;
        ASSERT_TRUE(info.getUint32(bg4ctl::MI_KEY_number4, number4));
        EXPECT_EQ(number4, minor == 4 ? 10u : 0u);
        EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_text8), "4.1.7");
        EXPECT_STREQ(info.getString(bg4ctl::MI_KEY_text9), "iso-4.1.7");
        uint16_t major = 0;
        uint16_t got = 0;
        EXPECT_EQ(button.facade->getProtocolVersion(major, got), bg4ctl::Ok);
        EXPECT_EQ(major, 1);
        EXPECT_EQ(got, minor);
        EXPECT_EQ(button.finish(), "ok\ntypes: 11,5,5\n");
    }
    PythonButton button("1.5");
    bool paired = false;
    ASSERT_EQ(button.facade->isPaired(paired), bg4ctl::Ok);
    std::vector<uint8_t> certificate;
    EXPECT_EQ(button.facade->getCertificate(certificate), bg4ctl::Ok);
    EXPECT_EQ(certificate.size(), 900u);
    EXPECT_EQ(button.finish(), "ok\ntypes: 8,4\n");
}

} // namespace
