/*
 * Checks how FeatureSettings combines administrator presets, the user's stored values and facts
 * about the build and machine. The fixture points the configuration folders at a temporary
 * directory, so both settings files are real but private to the test. Tests rewrite one or both
 * files, build a FeatureSettings with a chosen version, button state and CPU name, and compare its
 * answers. Objects made by one fixture share its ApplicationSettings, so a value written through
 * it is seen by all of them.
 */
#include "settings/ApplicationSettings.h"
#include "settings/FeatureSettings.h"

#include <lol/lol.h>
#include <registry/RegistryKey.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

using client::FeatureSettings;

namespace {

// Neither "UNSET" nor a "99.99.99.master-" version, so it counts as a release build.
const char* const kRelease = "04.32.00.0013";

class FeatureTest : public ::testing::Test {
protected:
    // The environment is changed after m_settings has been constructed, so these tests rely on
    // ApplicationSettings looking up its paths later than in its constructor.
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("Velto");
        m_env.set("XDG_CONFIG_HOME", m_dir.file("user"));
        m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine"));
    }
    // Replaces the administrator's whole file; an empty string leaves a file without presets. The
    // folder name has to match the organization name set in SetUp.
    void installer(const std::string& content)
    {
        const std::string path = m_dir.file("machine") + "/Velto/Lumaportal Installer.conf";
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        testsupport::writeFile(path, content);
    }
    // Drops all user values so that one case can't influence the next. It doesn't matter if the
    // file isn't there yet.
    void clearUser() { QFile::remove(QString::fromStdString(m_dir.file("user") + "/Velto/Lumaportal Client.conf")); }
    // The lambdas capture by value because they are called after this function has returned. A
    // QObject can't be copied, so the object must be returned directly as a temporary.
    FeatureSettings make(const QString& version = kRelease, bool button = false, const QString& cpu = "AMD EPYC")
    {
        return FeatureSettings(nullptr, &m_settings, {version, [button] { return button; }, [cpu] { return cpu; }});
    }
    // Members are destroyed in reverse order: settings first, then the environment is restored,
    // and the directory goes last.
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    ApplicationSettings m_settings;
};

} // namespace

// useNewUI over every combination of the administrator's DEFAULT_UI, the user's UIVersion and
// UI_V4, in a release and in internal builds.
TEST_F(FeatureTest, UseNewUITable)
{
    const char* presets[] = {nullptr, "MINI", "LARGE", "UI_V4"};
    // The lower-case "mini" must not be taken for "MINI"; it acts like a missing value.
    const char* versions[] = {nullptr, "MINI", "LARGE", "mini"};
    const char* uiV4[] = {nullptr, "true", "false"};
    // The last entry differs from an internal version only by its capital M and must be treated as
    // a release.
    const char* builds[] = {kRelease, "UNSET", "99.99.99.master-x", "99.99.99.Master-x"};
    for (const char* preset : presets) {
        installer(preset ? std::string("[General]\nDEFAULT_UI=") + preset + "\n" : "");
        for (const char* version : versions) {
            for (const char* v4 : uiV4) {
                clearUser();
                if (version)
                    m_settings.writeText("UIVersion", version);
                if (v4)
                    m_settings.writeText("UI_V4", v4);
                for (const char* build : builds) {
                    // Restates the rule independently of the class. A MINI or LARGE preset decides
                    // first, then the user's UIVersion, then an internal build, and UI_V4 last.
                    // With no preset, "mini" and UI_V4=false, a release gives false but "UNSET"
                    // gives true. The preset "UI_V4" decides nothing by itself and falls through
                    // like a missing one.
                    const bool internal = QString(build) == "UNSET" || QString(build).startsWith("99.99.99.master-");
                    bool expected;
                    if (preset && QString(preset) == "MINI")
                        expected = false;
                    else if (preset && QString(preset) == "LARGE")
                        expected = true; // LARGE_UI defaults to true
                    else if (version && QString(version) == "MINI")
                        expected = false;
                    else if (version && QString(version) == "LARGE")
                        expected = true;
                    else if (internal)
                        expected = true;
                    else
                        expected = v4 && QString(v4) == "true";
                    EXPECT_EQ(make(build).useNewUI(), expected)
                        << (preset ? preset : "-") << " " << (version ? version : "-") << " " << (v4 ? v4 : "-") << " " << build;
                }
            }
        }
    }
    installer("[General]\nDEFAULT_UI=LARGE\n");
    // Under the LARGE preset the user can still opt out through LARGE_UI.
    m_settings.writeBool("LARGE_UI", false);
    EXPECT_FALSE(make().useNewUI());
}

TEST_F(FeatureTest, SetNewUIFollowsPreset)
{
    struct Case {
        const char* preset;
        const char* key; // where true lands, nullptr: nowhere
    };
    // The key written depends on the preset. With "UI_V4" nothing is stored even though switching
    // is allowed, so allowSwitchUI doesn't tell whether setNewUI has an effect.
    const Case cases[] = {{nullptr, "UI_V4"}, {"LARGE", "LARGE_UI"}, {"MINI", nullptr}, {"UI_V4", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset ? c.preset : "missing");
        installer(c.preset ? std::string("[General]\nDEFAULT_UI=") + c.preset + "\n" : "");
        clearUser();
        FeatureSettings features = make();
        EXPECT_EQ(features.allowSwitchUI(), !(c.preset && QString(c.preset) == "MINI"));
        EXPECT_EQ(features.defaultMsiUIVersion(), c.preset ? c.preset : "None");
        features.setNewUI(true);
        // Looks at both keys, so a write to the wrong one is noticed as well as a missing write.
        for (const char* key : {"UI_V4", "LARGE_UI"})
            EXPECT_EQ(m_settings.hasValue(key), c.key && QString(c.key) == key) << key;
    }
    installer("");
    clearUser();
    FeatureSettings features = make();
    features.setNewUI(true);
    // In a release without preset or UIVersion only UI_V4 can turn the new UI on, so this shows
    // that setter and getter use the same key.
    EXPECT_TRUE(features.useNewUI());
}

TEST_F(FeatureTest, UsageStatisticsAndAdminPresets)
{
    FeatureSettings features = make();
    int changed = 0;
    QObject::connect(&features, &FeatureSettings::usageStatisticsChanged, [&changed] { ++changed; });
    EXPECT_TRUE(features.isUsageStatisticsAllowed());
    features.setAllowUsageStatistics(true); // already the default: nothing happens
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(m_settings.hasValue("UsageStatistics"));
    // Differs from the current value, so it is stored and signalled once.
    features.setAllowUsageStatistics(false);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(features.isUsageStatisticsAllowed());
    features.setAllowUsageStatistics(true);
    EXPECT_EQ(changed, 2);

    // The presence of either key is enough, whatever its value: "0" and an empty value both
    // disable statistics. The existing object notices each new file, so the preset is read at the
    // time of the call. The user's value is still true here and is overruled.
    for (const char* preset : {"[General]\nProductUsageAnalyticsDisable=0\n", "[ProductUsageAnalytics]\nDisable=\n"}) {
        installer(preset);
        EXPECT_TRUE(features.isUsageStatisticsDisabledByAdmin()) << preset;
        EXPECT_FALSE(features.isUsageStatisticsAllowed()) << preset;
    }

    // Without ApplicationSettings the setter has nowhere to store the value, so the default of
    // true remains. The administrator's file must be emptied first, or its preset would make the
    // answer false.
    FeatureSettings without(nullptr, nullptr, {kRelease, {}, [] { return QString(); }});
    without.setAllowUsageStatistics(false);
    installer("");
    EXPECT_TRUE(without.isUsageStatisticsAllowed());
    EXPECT_FALSE(without.isUltrasoundIntegrationEnabled());
}

TEST_F(FeatureTest, CalendarIntegration)
{
    struct Case {
        const char* admin; // nullptr: missing
        bool button;
        const char* cpu;
        bool supported;
    };
    // Only "0" and "false" in any letter case switch the feature off for the administrator; "no"
    // does not. A present button or a CPU name containing "Virtual" with a capital V also rules it
    // out.
    const Case cases[] = {
        {nullptr, false, "AMD EPYC", true},   {"false", false, "AMD EPYC", false}, {"FALSE", false, "AMD EPYC", false},
        {"0", false, "AMD EPYC", false},      {"no", false, "AMD EPYC", true},     {nullptr, true, "AMD EPYC", false},
        {nullptr, false, "Virtual CPU", false}, {nullptr, false, "virtual CPU", true},
    };
    // Both user switches are on, so in the loop each answer depends only on whether the
    // integration is supported.
    m_settings.writeBool("CalendarIntegration", true);
    m_settings.writeText("CalendarMultiAccount", "True");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.admin ? c.admin : "missing") + " " + c.cpu + (c.button ? " button" : ""));
        installer(c.admin ? std::string("[General]\nCalendarIntegrationEnabledByAdmin=") + c.admin + "\n" : "");
        FeatureSettings features = make(kRelease, c.button, c.cpu);
        EXPECT_EQ(features.isCalendarIntegrationSupported(), c.supported);
        EXPECT_EQ(features.isCalendarIntegrationEnabled(), c.supported);
        EXPECT_EQ(features.isCalendarReadMultiAccount(), c.supported); // "True" reads as true here
    }
    installer("");
    FeatureSettings features = make();
    // The integration is supported again, so only the user's own switch can make it read as
    // disabled.
    features.setCalendarIntegration(false);
    EXPECT_FALSE(features.isCalendarIntegrationEnabled());

    EXPECT_TRUE(features.shouldSendCalendarOnScreenEvent());
    // Stores today's date as text, after which the event is not due again on the same day.
    features.updateLastSendCalendarOnScreenEventDate();
    EXPECT_EQ(m_settings.getCalendarShownEventSent(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_FALSE(features.shouldSendCalendarOnScreenEvent());
}

namespace {
// Collects records as lines such as "3 text", so a test can check level and message together. The
// string is not owned and must outlive the handler.
struct Capture : lol::LogHandler {
    explicit Capture(std::string* sink) : sink(sink) {}
    void write(int level, const std::string& message, const lol::TimePoint&) override
    {
        *sink += std::to_string(level) + " " + message + "\n";
    }
    std::string* sink;
};
} // namespace

TEST_F(FeatureTest, RolloutTableAndRoomFeatures)
{
    // Static because the handler stays with the thread's logger after the test ends; a local
    // string would be gone while the handler still pointed to it.
    static std::string log;
    lol::getThreadLogger().addHandler(std::make_unique<Capture>(&log));
    FeatureSettings release = make();
    FeatureSettings internal = make("99.99.99.master-abc");
    EXPECT_FALSE(release.isPeripheralTakeoverSupported());
    EXPECT_FALSE(release.isPeripheralInfoSupported());
    // The same feature is off in a release and on in an internal build, so the version decides.
    EXPECT_TRUE(internal.isPeripheralTakeoverSupported());
    EXPECT_TRUE(release.isFeature4Enabled());
    EXPECT_FALSE(release.isFeature5Enabled());
    // Feature 5 has no entry, so it is off even in an internal build, and the lookup logs an error
    // at level 3.
    EXPECT_FALSE(internal.isFeature5Enabled());
    EXPECT_NE(log.find("3 [FeatureSettings::isFeatureEnabled] Not found. feature index: 5\n"), std::string::npos) << log;

    EXPECT_FALSE(release.isFeature0Enabled());
    release.setFeature0Flag(true);
    EXPECT_TRUE(release.isFeature0Enabled());

    // Needs both the exact product name and an ultrawide display: "TK-6" without the display
    // fails, and so does "tk-6" with it.
    release.setBaseunitInfo("TK-6", false);
    EXPECT_FALSE(release.isModelFeatureEnabled());
    release.setBaseunitInfo("TK-6", true);
    EXPECT_TRUE(release.isModelFeatureEnabled());
    release.setBaseunitInfo("tk-6", true);
    EXPECT_FALSE(release.isModelFeatureEnabled());
    EXPECT_NE(log.find("6 [FeatureSettings::setBaseunitInfo] _baseunitProductName: tk-6 _isUltrawideDisplay: 1\n"), std::string::npos);
}

TEST_F(FeatureTest, UserSwitchesAndHostFlowDefault)
{
    FeatureSettings features = make();
    features.setUltrasoundIntegration(true);
    EXPECT_TRUE(features.isUltrasoundIntegrationEnabled());
    EXPECT_FALSE(features.isNewUIGetStarted());
    features.setNewUIGetStarted();
    EXPECT_TRUE(features.isNewUIGetStarted());
    features.writeUserValue("UIVersion", "LARGE");
    // Nothing is stored for HostFlowIntegration yet, so this is the default: on with the large UI,
    // off when the button is present or the UI is MINI.
    EXPECT_TRUE(features.isHostFlowIntegrationEnabled());
    EXPECT_FALSE(make(kRelease, true).isHostFlowIntegrationEnabled());
    features.writeUserValue("UIVersion", "MINI");
    EXPECT_FALSE(features.isHostFlowIntegrationEnabled());
    // A stored value beats the default, even though UIVersion is still MINI.
    m_settings.writeBool("HostFlowIntegration", true);
    EXPECT_TRUE(features.isHostFlowIntegrationEnabled());
    EXPECT_TRUE(features.hasHostFlowFeature());
}
