// The client's REST handler over real HTTP with a fake application object: property queries on
// the GUI thread with their time-out answers, commands handed over trusted and in order, and
// destruction while a request waits.
#include "GuiThread.h"
#include "HttpReply.h"

#include "rest/RestApi.h"

#include "startup/IClientApplication.h"

#include <hid/hid.h>
#include <hid/hidapi_exports.h>

#include <testsupport/Process.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>

using namespace client;
using namespace std::chrono_literals;

namespace {

class FakeApplication : public IClientApplication {
public:
    bool mpHandleCommand(const QByteArray& text, bool trusted) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        commands.push_back(text.toStdString() + (trusted ? "" : " (untrusted)"));
        return true;
    }
    QByteArray queryUIProperty(const QByteArray& objectName, const QByteArray& propertyName) override
    {
        queriedOn = QThread::currentThread();
        return "{\"" + objectName + "\":\"" + propertyName + "\"}";
    }
    std::vector<std::string> takeCommands()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(commands, {});
    }
    std::atomic<QThread*> queriedOn{nullptr};

private:
    std::mutex mutex;
    std::vector<std::string> commands;
};

} // namespace

class ClientHandler : public ::testing::Test {
protected:
    ApplicationAccess access(bool withApplication = true)
    {
        if (!withApplication)
            return {[] { return static_cast<IClientApplication*>(nullptr); }, [] { return static_cast<QObject*>(nullptr); }};
        return {[this] { return static_cast<IClientApplication*>(&application); }, [this] { return gui.context(); }};
    }
    GuiThread gui;
    FakeApplication application;
};

TEST_F(ClientHandler, PropertyQueriesRunOnTheGuiThreadAndTimeOut)
{
    RestApi api(0, nullptr, nullptr, access(), 1s);
    ASSERT_NE(api.listeningPort(), 0);
    EXPECT_EQ(httpRequest(api.listeningPort(), "GET", "/v1.0/uiObject/core/state").body, "{\"core\":\"state\"}");
    EXPECT_EQ(application.queriedOn.load(), gui.context()->thread());

    gui.block();
    EXPECT_EQ(httpRequest(api.listeningPort(), "GET", "/v1.0/uiObject/core/state").body, "{\"Error\":\"TIMEOUT\"}");
    EXPECT_EQ(httpRequest(api.listeningPort(), "GET", "/v1.0/leaveRoom/startAutoTest").body,
              "{\n    \"message\": \"Leave Room isn't existed\",\n    \"result\": -1\n}\n");
    EXPECT_EQ(httpRequest(api.listeningPort(), "GET", "/v1.0/clientState").body, "{\n\t\"clientState\" : \"\"\n}");
    gui.release();

    RestApi without(0, nullptr, nullptr, access(false), 300ms);
    EXPECT_EQ(httpRequest(without.listeningPort(), "GET", "/v1.0/uiObject?objectName=core").body, "");
    EXPECT_EQ(httpRequest(without.listeningPort(), "GET", "/v1.0/leaveRoom/startAutoTest").body,
              "{\n    \"message\": \"Leave Room isn't existed\",\n    \"result\": -1\n}\n");
}

TEST_F(ClientHandler, CommandsReachTheApplicationTrustedAndInOrder)
{
    RestApi api(0, nullptr, nullptr, access());
    const quint16 port = api.listeningPort();
    httpRequest(port, "PUT", "/v1.0/connect?name=127.0.0.1&method=LAN");
    httpRequest(port, "PUT", "/v1.0/share", "\"pauseresume\"");
    httpRequest(port, "POST", "/v1.0/uiAction/passcodeView/submitPasscode?str0=1234");
    httpRequest(port, "POST", "/v1.0/shareApp");
    std::vector<std::string> seen;
    ASSERT_TRUE(spinUntil([&] {
        for (auto& command : application.takeCommands())
            seen.push_back(command);
        return seen.size() >= 4;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        R"({"-L":{"-IP":"127.0.0.1","-C":6542}})", R"({"-pausesharing":"Auto"})",
                        R"({"-action":{"-actionName":"submitPasscode","-objectName":"passcodeView","-str0":"1234"}})",
                        R"({"-shareapp":{}})"}));
    // The host-flow routes post their commands to the GUI thread themselves.
    httpRequest(port, "POST", "/v1.0/hostFlow/startPeople?sourceID=5");
    httpRequest(port, "POST", "/v1.0/hostFlow/stopPeople");
    seen.clear();
    ASSERT_TRUE(spinUntil([&] {
        for (auto& command : application.takeCommands())
            seen.push_back(command);
        return seen.size() >= 2;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"-starthostflow":{"-sourceID":"5"}})", R"({"-stophostflow":""})"}));
}

TEST_F(ClientHandler, DestroyedWhileARequestWaitsReturnsPromptly)
{
    std::atomic<int> handOffs{0}; // the request thread asks for the GUI thread once it waits
    ApplicationAccess counted = access();
    counted.guiContext = [this, &handOffs] {
        ++handOffs;
        return gui.context();
    };
    auto api = std::make_unique<RestApi>(0, nullptr, nullptr, counted, 30s);
    const quint16 port = api->listeningPort();
    gui.block();
    auto request = std::async(std::launch::async, [port] { return httpRequest(port, "GET", "/v1.0/uiObject/a/b"); });
    for (int i = 0; i < 500 && handOffs == 0; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_GT(handOffs.load(), 0);
    std::this_thread::sleep_for(50ms);
    QElapsedTimer clock;
    clock.start();
    api.reset();
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_EQ(request.wait_for(3s), std::future_status::ready);
    // The waiting route answers with its time-out text, unless the stopping server closed the
    // connection before the answer went out.
    const std::string body = request.get().body;
    EXPECT_TRUE(body == "{\"Error\":\"TIMEOUT\"}" || body.empty()) << body;
}

TEST(ClientHandlerNames, LedAndButtonErrorStatus)
{
    EXPECT_EQ(RestApi::ledStateName(0), "unknown");
    EXPECT_EQ(RestApi::ledStateName(3), "readyToShare");
    EXPECT_EQ(RestApi::ledStateName(9), "buttonBusy");
    EXPECT_EQ(RestApi::ledStateName(10), "unknown");
    EXPECT_EQ(RestApi::buttonErrorStatusName(6), "no_error");
    EXPECT_EQ(RestApi::buttonErrorStatusName(4), "authentication_failed");
    EXPECT_EQ(RestApi::buttonErrorStatusName(7), "generic");
    EXPECT_EQ(RestApi::buttonErrorStatusName(-1), "generic");
}

TEST_F(ClientHandler, ConnectedButtonsAreListedOverHttpForCurl)
{
    const std::string curl = testsupport::findProgram("curl");
    if (curl.empty())
        GTEST_SKIP() << "curl is not installed";
    // A simulated Gen3 Button and a HID device of another maker.
    rawhid::SimulatedHidLink button, other;
    button.path = "/run/simulated/button-gen3";
    button.vendorId = 0x2F4E;
    button.productId = 0x0103;
    other.path = "/run/simulated/keyboard";
    other.vendorId = 0x046D;
    other.productId = 0x0103;
    hid::setExportedBackEndFactory([button, other] { return hid::make_simulated_hid({button, other}); });
    hid_exit();

    RestApi api(0, nullptr, nullptr, access(), 1s);
    ASSERT_NE(api.listeningPort(), 0);
    const auto result = testsupport::runProcess(
        curl, {"-s", "--max-time", "10", "http://127.0.0.1:" + std::to_string(api.listeningPort()) +
                                            "/v1.0/connectedLumaportalDevices"});
    hid::setExportedBackEndFactory(nullptr);
    hid_exit();
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const QJsonArray devices = QJsonDocument::fromJson(QByteArray::fromStdString(result.output)).array();
    ASSERT_EQ(devices.size(), 1) << result.output;
    EXPECT_EQ(devices[0].toObject().value("deviceType").toString(), QStringLiteral("GEN3"));
    EXPECT_EQ(devices[0].toObject().value("devicePath").toString(), QStringLiteral("/run/simulated/button-gen3"));
}
