// The automatic tester against a recording client core, scripted prompts and desktop, and a
// manual clock.
#include "tester/Tester.h"
#include "tester/TesterClientCore.h"
#include "tester/TesterPrompts.h"
#include "clock/tests/ManualTimerSource.h"
#include "connection/tests/LogLines.h"
#include "eds/DesktopInterface.h"

#include <testsupport/TempDir.h>

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class RecordingCore : public TesterClientCore {
public:
    QStringList calls;
    bool connected = false;
    int state = 0;
    void mpConnectToBaseUnitOverDongle() override { calls << "connect"; }
    void mpSafeDisconnectFromBaseUnit() override { calls << "disconnect"; }
    void mpAddToDisplay(bool meOnly) override { calls << QStringLiteral("addToDisplay(%1)").arg(meOnly); }
    void mpDoPerformanceTest(const QString& file) override { calls << "performanceTest(" + file + ")"; }
    bool mfIsConnected() override { return connected; }
    int mfGetAppState() override { return state; }
    void change(bool isConnected, int appState)
    {
        connected = isConnected;
        state = appState;
        emit sgStateChanged();
    }
};

struct ScriptedPrompts : TesterPrompts {
    QString answer;
    int selects = 0;
    int missing = 0;
    QString selectFile() override
    {
        ++selects;
        return answer;
    }
    void showFileMissing() override { ++missing; }
};

class TesterFixture : public ::testing::Test {
protected:
    std::unique_ptr<Tester> make(int mode)
    {
        Tester::Environment environment;
        environment.timers = clock;
        environment.prompts = prompts;
        environment.random = std::make_shared<std::mt19937>(); // the process-wide one's seed, 5489
        return std::make_unique<Tester>(core, mode, environment);
    }
    QStringList take()
    {
        QStringList out = core->calls;
        core->calls.clear();
        return out;
    }

    std::shared_ptr<RecordingCore> core = std::make_shared<RecordingCore>();
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    std::shared_ptr<managertest::ManualTimerSource> clock = std::make_shared<managertest::ManualTimerSource>();
};

// connect → ready → 2612 ms → share → 1302 ms → disconnect → 5734 ms → connect → ready → 3585 ms ...
TEST_F(TesterFixture, ConnectionCyclePausesComeFromTheGenerator)
{
    connectiontest::takeLines();
    auto tester = make(0);
    tester->doConnect();
    EXPECT_EQ(take(), QStringList{"connect"});
    clock->advance(20000); // nothing runs until the client is ready to share
    core->change(true, 1);
    EXPECT_TRUE(take().isEmpty());
    core->change(true, 2);
    EXPECT_EQ(tester->connectedCount(), 1u);
    EXPECT_TRUE(connectiontest::anyContains(connectiontest::takeLines(), "###########TESTER########### -> CONNECTED (1)"));

    const struct {
        int pause;
        const char* call;
    } steps[] = {{2612, "addToDisplay(0)"}, {1302, "disconnect"}, {5734, "connect"}};
    for (const auto& step : steps) {
        clock->advance(step.pause - 1);
        EXPECT_TRUE(take().isEmpty()) << step.call;
        clock->advance(1);
        EXPECT_EQ(take(), QStringList{step.call});
    }
    core->change(true, 2);
    EXPECT_EQ(tester->connectedCount(), 2u);
    clock->advance(3584);
    EXPECT_TRUE(take().isEmpty());
    clock->advance(1);
    EXPECT_EQ(take(), QStringList{"addToDisplay(0)"});
}

TEST_F(TesterFixture, ALossWhileConnectedDisconnectsAndConnectsAgain)
{
    auto tester = make(0);
    tester->doConnect();
    core->change(true, 2);
    take();
    core->change(false, 0); // lost in phase 2
    EXPECT_EQ(take(), QStringList{"disconnect"});
    EXPECT_EQ(tester->phase(), 0);
    clock->advance(1302); // the second pause of the generator
    EXPECT_EQ(take(), QStringList{"connect"});
    EXPECT_EQ(tester->phase(), 1);
}

TEST_F(TesterFixture, BandwidthTestWithAMissingFileWarnsOnEveryChangeWhileConnected)
{
    auto tester = make(1);
    tester->setFilePath("/nonexistent/lumaportal-bandwidth.bin");
    tester->doConnect();
    take();
    core->change(false, 1);
    EXPECT_EQ(prompts->missing, 0);
    core->change(true, 2);
    core->change(true, 3);
    EXPECT_EQ(prompts->missing, 2);
    EXPECT_TRUE(take().isEmpty());
    EXPECT_EQ(prompts->selects, 0);
}

TEST_F(TesterFixture, BandwidthTestTakesTheFileGivenOrPicked)
{
    testsupport::TempDir dir;
    const QString file = QString::fromStdString(dir.path()) + "/payload.bin";
    testsupport::writeFile(file.toStdString(), "12345");
    auto tester = make(1);
    core->change(true, 2);
    EXPECT_EQ(prompts->selects, 1); // no path: the dialog, cancelled
    EXPECT_EQ(prompts->missing, 1);
    prompts->answer = file;
    core->change(true, 2);
    EXPECT_EQ(take(), QStringList{"performanceTest(" + file + ")"});
    tester->setFilePath(file);
    core->change(true, 3);
    EXPECT_EQ(take(), QStringList{"performanceTest(" + file + ")"});
    EXPECT_EQ(prompts->selects, 2);
}

TEST_F(TesterFixture, ExtendedDesktopFlipsEveryTwoAndAHalfSeconds)
{
    int captureMode = 0;
    QStringList requests;
    edscommon::desktopinterface::Functions functions;
    functions.getDesktopConfiguration = [&] {
        EDSDesktopConfiguration c;
        c.captureMode = captureMode;
        return c;
    };
    functions.requestExtendedDesktop = [&](EDSExtDesktopRequest r) {
        requests << QStringLiteral("{%1,%2}").arg(r.mode).arg(r.displayId);
        return true;
    };
    edscommon::desktopinterface::setFunctions(functions);

    auto tester = make(2);
    tester->doConnect();
    EXPECT_EQ(take(), QStringList{"connect"});
    clock->advance(2499);
    EXPECT_TRUE(requests.isEmpty());
    clock->advance(1);
    EXPECT_EQ(requests, QStringList{"{1,1}"});
    captureMode = 1;
    clock->advance(2500);
    EXPECT_EQ(requests, (QStringList{"{1,1}", "{0,0}"}));
    core->change(true, 2);
    core->change(false, 0);
    EXPECT_EQ(take(), (QStringList{"addToDisplay(0)", "addToDisplay(0)"}));

    tester.reset();
    edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
}

} // namespace
