#include "core/ClientCore.h"
#include "startup/CommandInterpreter.h"
#include "ui/UIController.h"

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class Interpreter : public ::testing::Test {
protected:
    Interpreter()
        : core(false, true, nullptr, false, 10, true), ui(&core, true),
          interpreter(CommandInterpreter::Hooks{[] { return nullptr; }, nullptr, [this] { ++exitsWithoutCore; }})
    {
        // The UI mirrors state changes into the user store: keep it in a private folder.
        env.set("XDG_CONFIG_HOME", configDir.path());
        interpreter.setClientCore(&core);
        interpreter.setUIController(&ui);
    }
    QStringList callsAfter(int before) const { return core.calls().mid(before); }

    testsupport::TempDir configDir;
    testsupport::ScopedEnv env;
    ClientCore core;
    UIController ui;
    CommandInterpreter interpreter;
    int exitsWithoutCore = 0;
};

} // namespace

TEST_F(Interpreter, TrustDecidesWhichCommandsRun)
{
    struct Case {
        const char* text;
        bool untrusted;
        bool trusted;
        const char* call; // what the client core records when it runs ("" = nothing)
    };
    const Case cases[] = {
        {R"({"-F":""})", false, true, "mpAddToDisplay 0"},
        {R"({"-O":""})", true, true, "mpSafeDisconnectFromBaseUnit"},
        {R"({"-S":""})", false, true, "mpRemoveFromDisplay"},
        {R"({"-passcode":"1234"})", false, true, "mpSetPasscodeForConnection"},
        {R"({"-passcode":""})", false, false, ""},
        {R"({"-L":{"-IP":"10.1.2.3"}})", true, true, "mpConnectToBaseUnitOverNetwork 10.1.2.3"},
        {R"({"-L":""})", true, true, "mpConnectToBaseUnitOverDongle"},
        {R"({"-action":{"-object":"appWindow","-function":"showMainWindow"}})", false, true, ""},
        {R"({"-stophostflow":""})", false, true, ""},
        {R"({"-unknown":""})", false, false, ""},
        {"not json", false, false, ""},
    };
    for (const Case& c : cases) {
        for (const bool trusted : {false, true}) {
            const int before = int(core.calls().size());
            EXPECT_EQ(interpreter.handleCommand(c.text, trusted), trusted ? c.trusted : c.untrusted)
                << c.text << " trusted=" << trusted;
            const QStringList calls = callsAfter(before);
            const bool ran = trusted ? c.trusted : c.untrusted;
            if (*c.call && ran)
                EXPECT_EQ(calls, QStringList{c.call}) << c.text;
            else
                EXPECT_TRUE(calls.isEmpty()) << c.text << " " << calls.join(",").toStdString();
        }
    }
}

// What a second start names as not run (on its standard error) is what the channel drops: the client's
// commands beyond the forwarded ones; the forwarded ones, the settings and unknown words are not named.
TEST(InterpreterTrust, TheCommandsOnlyTrustedSourcesRun)
{
    for (const char* key : {"-F", "-S", "-shareapp", "-starthostflow", "-stophostflow", "-passcode", "-pausesharing",
                            "-action"})
        EXPECT_TRUE(CommandInterpreter::runsOnlyWhenTrusted(QString::fromLatin1(key))) << key;
    for (const char* key : {"-show", "-L", "-O", "-X", "-snapshot", "-needrestart", "-minimized", "-sourceID", "-f"})
        EXPECT_FALSE(CommandInterpreter::runsOnlyWhenTrusted(QString::fromLatin1(key))) << key;
}

TEST_F(Interpreter, OneCommandPerObjectAndShowRules)
{
    QSignalSpy clicks(&ui, &UIController::trayIconClicked);
    int before = int(core.calls().size());
    EXPECT_TRUE(interpreter.handleCommand(R"({"-show":"","-X":""})", false)); // "-X" sorts first
    EXPECT_EQ(callsAfter(before), (QStringList{"mpExitFromCommand"})); // mpExit follows 1000 ms later
    EXPECT_EQ(clicks.count(), 0);

    EXPECT_TRUE(interpreter.handleCommand(R"({"-show":"0"})", false));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(interpreter.handleCommand(R"({"-show":""})", false));
    EXPECT_TRUE(interpreter.handleCommand(R"({"-show":{"-x":"1"}})", false));
    EXPECT_EQ(clicks.count(), 2);

    QSignalSpy restarts(&ui, &UIController::versionUpdateDetected);
    EXPECT_TRUE(interpreter.handleCommand(R"({"-needrestart":""})", false));
    EXPECT_EQ(restarts.count(), 1);

    interpreter.setClientCore(nullptr);
    EXPECT_TRUE(interpreter.handleCommand(R"({"-X":""})", false));
    EXPECT_EQ(exitsWithoutCore, 1);
    EXPECT_FALSE(interpreter.handleCommand(R"({"-O":""})", false));
}

TEST_F(Interpreter, ConnectAndAddressRules)
{
    core.mpSetBaseUnitAddress("10.0.0.9", 7000);
    int before = int(core.calls().size());
    EXPECT_TRUE(interpreter.handleCommand(R"({"-baseunitaddress":"10.0.0.5"})", true));
    QString address;
    quint16 port = 0;
    core.mfGetBaseUnitAddress(address, port);
    EXPECT_EQ(address, "10.0.0.5");
    EXPECT_EQ(port, 6542);

    EXPECT_TRUE(interpreter.handleCommand(R"({"-baseunitport":"6541"})", true));
    core.mfGetBaseUnitAddress(address, port);
    EXPECT_EQ(port, 6541);
    EXPECT_FALSE(interpreter.handleCommand(R"({"-baseunitaddress":{"-other":"1"}})", true));

    core.mpSetConnectionMethod(IClientCore::BUTTON);
    EXPECT_TRUE(interpreter.handleCommand(R"({"-baseunitaddress":{"-baseunitport":"99999"}})", true));
    EXPECT_EQ(core.mfGetConnectionMethod(), IClientCore::NETWORK);
    core.mfGetBaseUnitAddress(address, port);
    EXPECT_EQ(port, 0);

    core.mpSetConnectionMethod(IClientCore::HYBRID);
    before = int(core.calls().size());
    EXPECT_TRUE(interpreter.handleCommand(R"({"-L":{"-IP":"10.1.1.1","-C":6541}})", false));
    EXPECT_EQ(callsAfter(before), (QStringList{"mpSetBaseUnitAddress 10.1.1.1 6541", "mpConnectToBaseUnitOverDongle"}));

    before = int(core.calls().size());
    EXPECT_FALSE(interpreter.handleCommand(R"({"-L":{"-WiFi":"Room7","-WKey":"secretkey1"}})", false));
    EXPECT_EQ(callsAfter(before), QStringList{"mpDirectConnectToBaseunitWiFi Room7"});

    for (const auto state : {IClientCore::READYTOSHARE, IClientCore::SHARING}) {
        core.setAppState(state);
        before = int(core.calls().size());
        EXPECT_FALSE(interpreter.handleCommand(R"({"-L":{"-IP":"10.1.1.1"}})", false));
        EXPECT_TRUE(callsAfter(before).isEmpty());
    }
}

TEST_F(Interpreter, ActionsReachQmlObjectsByName)
{
    EXPECT_TRUE(interpreter.handleCommand(R"({"-pausesharing":"Pause"})", true));
    EXPECT_TRUE(interpreter.handleCommand(
        R"({"-action":{"-objectName":"appWindow","-actionName":"clickPauseResume","-var0":"Resume"}})", true));
    EXPECT_FALSE(interpreter.handleCommand(R"({"-action":{"-object":"nobody","-function":"x"}})", true));
    EXPECT_FALSE(interpreter.handleCommand(R"({"-action":{"-object":"appWindow"}})", true));
}

#include <lol/lol.h>

#include <mutex>

namespace {
struct Collected {
    std::mutex lock;
    std::string text;
};
Collected& collected()
{
    static Collected instance;
    return instance;
}
class CollectingHandler : public lol::LogHandler {
public:
    void write(int, const std::string& message, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> guard(collected().lock);
        collected().text += message + "\n";
    }
};
} // namespace

TEST_F(Interpreter, SecretsNeverReachTheLog)
{
    static bool installed = false;
    if (!installed) {
        lol::addGlobalHandler(std::make_unique<CollectingHandler>());
        installed = true;
    }
    lol::setMaxLogLevel(9);
    EXPECT_TRUE(interpreter.handleCommand(R"({"-passcode":"975310"})", true));
    EXPECT_FALSE(interpreter.handleCommand(R"({"-L":{"-WiFi":"Room9","-WKey":"hunterkey7"}})", true));
    EXPECT_FALSE(interpreter.handleCommand(R"({"-L":{"-WiFi":"Room9"}})", true)); // default passphrase setting
    std::lock_guard<std::mutex> guard(collected().lock);
    EXPECT_NE(collected().text.find("mpSetPasscodeForConnection"), std::string::npos);
    EXPECT_EQ(collected().text.find("975310"), std::string::npos);
    EXPECT_EQ(collected().text.find("hunterkey7"), std::string::npos);
}
