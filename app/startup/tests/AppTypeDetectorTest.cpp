#include "startup/AppTypeDetector.h"
#include "startup/RestartManager.h"

#include <gtest/gtest.h>

using namespace apptypedetector;

TEST(AppTypeDetector, PathRules)
{
    const auto label = [](const QString& path) {
        return path.startsWith("/media/stick") ? QStringLiteral("Lumaportal")
               : path.startsWith("/media/LOUD") ? QStringLiteral("LUMAPORTAL")
                                                 : QStringLiteral("/");
    };
    struct Case {
        const char* path;
        int type;
    };
    const Case cases[] = {
        {"", None},
        {"/opt/x/LumaportalButtonApp", ButtonApp},
        {"/opt/x/LumaportalButtonAppBeta.bin", ButtonApp},
        {"/opt/x/lumaportalbuttonapp", DesktopApp},
        {"/media/stick/client/lumaportal", ButtonApp},
        {"/media/LOUD/client/lumaportal", DesktopApp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyPath(c.path, nullptr, label), c.type) << c.path;

    EXPECT_TRUE(isInsideFolder("/home/u/Lumaportal/lumaportal", "/home/u/lumaportal/"));
    EXPECT_TRUE(isInsideFolder("/HOME/U/LUMAPORTAL/", "/home/u/lumaportal/"));
    EXPECT_FALSE(isInsideFolder("/X/LumaportalOld/a", "/X/Lumaportal/"));
    EXPECT_FALSE(isInsideFolder("/X/Lumaportal/a", "/X/Lumaportal"));
}

TEST(AppTypeDetector, RestartCommandWithoutApplicationObject)
{
    RestartCommand command;
    ASSERT_TRUE(getRestartCommand(false, command));
    EXPECT_EQ(command.program, executablePath());
    EXPECT_EQ(command.arguments, QStringList{"--minimized"});
    ASSERT_TRUE(getRestartCommand(true, command));
    EXPECT_EQ(command.arguments, QStringList{"-show"});
    EXPECT_EQ(getAppType(), None);
    EXPECT_EQ(client::RestartManager::loggable({"-show", "-p", "open sesame", "-enablelogging", "-p"}),
              "-show -p *** -enablelogging -p");
    EXPECT_EQ(describeAppType(), "(0x00)");
}

#include "core/ClientCoreEnvironment.h"
#include "discovery/BaseunitListModel.h"
#include "discovery/IDeviceFinder.h"
#include "sslogger/SSUnit.h"
#include "wlan/WlanManagerProxy.h"

#include <testsupport/ScopedEnv.h>

TEST(AppFactories, NullServicesAnswerNeutrally)
{
    testsupport::ScopedEnv env;
    env.unset("LUMAPORTAL_WLAN_SCENARIO");
    const std::shared_ptr<client::WlanManagerProxy> proxy = createWlanManagerProxy();
    ASSERT_NE(proxy, nullptr);
    // Without a Wi-Fi scenario the WLAN manager finds no service: id 0, no interfaces, no join.
    EXPECT_EQ(proxy->currentInterfaceId(), 0);
    EXPECT_TRUE(proxy->interfaces().empty());
    EXPECT_FALSE(proxy->connect(0, "ssid", "key", "WPA2PSK", "AES", "passPhrase"));
    // A copy that does not run from the Button gets the device finder, which keeps one list.
    const auto finder = createDeviceFinder(proxy);
    ASSERT_NE(finder, nullptr);
    ASSERT_NE(finder->baseunitListModel(), nullptr);
    EXPECT_TRUE(finder->baseunitListModel()->items().empty());
    EXPECT_EQ(finder->baseunitListModel(), finder->baseunitListModel());
    SSLogger::SSUnit dump("finder");
    EXPECT_TRUE(finder->dumpState(&dump));
    EXPECT_TRUE(dump.values().value("deviceFinderType").toBool());
    EXPECT_TRUE(dump.values().contains("_isDiscoveringProlonged"));
}

#include "system/ApplicationLoader.h"

TEST(ApplicationLoader, OpensItsOwnFileOrGivesUpAfterTheLimit)
{
    EXPECT_EQ(ApplicationLoader::blockingLoad(), 1);
    const int attempts = ApplicationLoader::blockingLoad("/nonexistent/lumaportal", 300, 50);
    EXPECT_GE(attempts, 3);
    EXPECT_LE(attempts, 7);
}
