#include "content_source/DisplayHelper.h"
#include "content_source/grabkit/DisplayState.h"

#include <display/FakeDisplay.h>
#include <registry/RegistryKey.h>

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>

using namespace grabkit;

namespace {

class DisplayState : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", (dir.path() + "/user").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (dir.path() + "/machine").c_str(), 1);
        QDir().mkpath(QString::fromStdString(dir.path() + "/machine/Microsoft"));
        content_source::helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(fake));
        resetDisplayState();
    }
    void TearDown() override { content_source::helper::setDisplay(nullptr); }
    void machineValue(const std::string& app, const std::string& text)
    {
        testsupport::writeFile(dir.path() + "/machine/Microsoft/" + app + ".conf", text);
    }
    testsupport::TempDir dir;
    std::shared_ptr<platform::display::FakeDisplayState> fake = std::make_shared<platform::display::FakeDisplayState>();
};

} // namespace

TEST_F(DisplayState, VersionsFromTheReportedVersion)
{
    struct Case {
        int major, minor;
        bool vista, w2000, nt61, w8;
    } cases[] = {{6, 2, true, false, true, true}, {6, 0, true, false, false, false}, {5, 0, false, true, false, false},
                 {6, 1, true, false, true, false}, {10, 0, true, false, false, false}};
    for (const auto& c : cases) {
        fake->reportedMajor = c.major;
        fake->reportedMinor = c.minor;
        EXPECT_EQ(osIsVistaOrLater(), c.vista) << c.major << "." << c.minor;
        EXPECT_EQ(osIsWindows2000(), c.w2000);
        EXPECT_EQ(osIsNt6Point1OrLater(), c.nt61);
        EXPECT_EQ(osIsWindows8Family(), c.w8);
    }
}

TEST_F(DisplayState, CompositionIsRealAndSwitchingIsRecorded)
{
    fake->composition = true;
    EXPECT_EQ(getDesktopCompositionState(), 1);
    EXPECT_TRUE(saveDesktopCompositionState());
    EXPECT_TRUE(setDesktopCompositionEnabled(false));
    EXPECT_EQ(displayStateRecord().compositionSwitches, 1);
    EXPECT_EQ(displayStateRecord().wantedComposition, 0);
    fake->composition = false;
    EXPECT_TRUE(saveDesktopCompositionState()); // keeps the first saved state
    EXPECT_TRUE(restoreDesktopCompositionState());
    EXPECT_EQ(displayStateRecord().wantedComposition, 1);
    EXPECT_FALSE(restoreDesktopCompositionState()); // nothing saved any more

    fake->reportedMajor = 5;
    fake->reportedMinor = 1;
    EXPECT_EQ(getDesktopCompositionState(), 9);
    EXPECT_FALSE(setDesktopCompositionEnabled(true));
}

TEST_F(DisplayState, MachineValuesAreNeverWrittenAndRestoreKeepsTheSavedEmulation)
{
    machineValue("DirectDraw", "[General]\nEmulationOnly=1\n");
    machineValue("Windows", "[CurrentVersion]\nPolicies\\System\\ConsentPromptBehaviorAdmin=5\n");
    const std::string before = testsupport::readFile(dir.path() + "/machine/Microsoft/DirectDraw.conf");
    EXPECT_TRUE(setDirectDrawEmulationOnly(0));
    EXPECT_TRUE(setDirectDrawEmulationOnly(1));
    restoreDisplaySettings();
    EXPECT_EQ(displayStateRecord().wantedEmulationOnly, 1u); // the saved value, not 0
    EXPECT_EQ(testsupport::readFile(dir.path() + "/machine/Microsoft/DirectDraw.conf"), before);

    EXPECT_FALSE(restoreUacPolicy()); // nothing saved: nothing written
    EXPECT_EQ(displayStateRecord().uacWrites, 0);
    int consent = 0, secure = 0;
    EXPECT_TRUE(readUacPolicy(consent, secure));
    EXPECT_EQ(secure, 9);
    EXPECT_FALSE(saveUacPolicy()); // one value missing
}
