/*
 * Runs ApplicationSettings against real files in a temporary folder. Environment variables
 * redirect the user's, the administrator's and the package's locations there, so a test can write
 * the installer files by hand and read the user file back with an independent parser. Tests write
 * the installer files before init(), which has to run before the install path and the start-up
 * flags are asked for. A second instance on the same files shows what was really stored and not
 * just remembered.
 */
#include "settings/ApplicationSettings.h"

#include "sslogger/SSUnit.h"

#include <firewall/ScriptedFirewall.h>
#include <registry/FileTrust.h>
#include <registry/RegistryKey.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test its own empty set of stores. Nothing exists in them until the test writes it, so
// a missing installer file is the normal starting point.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The organization and application names are part of the user file's path, so they must
        // agree with userFile() below.
        QCoreApplication::setOrganizationName("Velto");
        QCoreApplication::setApplicationName("Lumaportal Client");
        QDir().mkpath(QString::fromStdString(m_dir.file("home")));
        m_env.set("HOME", m_dir.file("home"));
        // A value inherited from the caller would move the user file away from HOME/.config, where
        // userFile() looks for it, and could touch the real settings.
        m_env.unset("XDG_CONFIG_HOME");
        m_env.set("XDG_DATA_HOME", m_dir.file("data"));
        m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine"));
        m_env.set("XDG_DATA_DIRS", m_dir.file("package"));
    }
    std::string userFile() const { return m_dir.file("home") + "/.config/Velto/Lumaportal Client.conf"; }
    // The administrator's file (/etc/xdg) and the package's own part of the installer key (/usr/share).
    void installer(const std::string& content) { write("machine", content); }
    // When both files hold an ordinary value the administrator's counts, but the installation
    // facts (TARGETDIR and the two MSI values) are taken from this file alone.
    void package(const std::string& content) { write("package", content); }
    void write(const std::string& root, const std::string& content)
    {
        // Both roots get the former file name, with a space, so these tests also show that it is
        // still read.
        const std::string path = m_dir.file(root) + "/Velto/Lumaportal Installer.conf";
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        testsupport::writeFile(path, content);
    }
    // A value of the user file as python3's configparser reads it ("<missing>" when absent).
    std::string configparser(const std::string& section, const std::string& key)
    {
        // Interpolation is off so that a percent sign is plain text, and optionxform=str keeps the
        // case of keys, which configparser would otherwise lower. The empty end leaves no newline,
        // so the output can be compared exactly.
        const auto result = testsupport::runProcess(
            "/usr/bin/python3",
            {"-c", "import configparser,sys\nc=configparser.ConfigParser(interpolation=None)\nc.optionxform=str\n"
                   "c.read(sys.argv[1])\nprint(c.get(sys.argv[2],sys.argv[3],fallback='<missing>'),end='')",
             userFile(), section, key});
        return result.output;
    }
    // Members are destroyed in reverse order, so the environment goes before the folder its
    // variables point to.
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
};

} // namespace

// Pins the answer for each value when no file exists. Note the delay, whose "not set" is -1 and
// not 0, and the install path, which falls back to the user's data folder.
TEST_F(SettingsTest, FreshHomeGivesDefaults)
{
    ApplicationSettings settings;
    ASSERT_TRUE(settings.init());
    EXPECT_EQ(settings.readValue("anything"), "");
    EXPECT_EQ(settings.readValue("anything", "fallback"), "fallback");
    EXPECT_FALSE(settings.readBool("AutoConnection", false));
    EXPECT_EQ(settings.readInt("SomeDialog"), 0);
    EXPECT_EQ(settings.getConsentPopUpHistory(), "");
    EXPECT_EQ(settings.getCalendarShownEventSent(), "");
    EXPECT_EQ(settings.getLastRatingDate(), "");
    EXPECT_EQ(settings.getHostFlowLayout(), "");
    EXPECT_EQ(settings.getSharingHistory(), "");
    EXPECT_EQ(settings.getWhatsNewVersion(), "");
    EXPECT_EQ(settings.getMsiInstallationMode(), "");
    EXPECT_EQ(settings.getMsiInstallationVersion(), "");
    EXPECT_FALSE(settings.isMsiInstalled());
    EXPECT_FALSE(settings.isPreRelease());
    EXPECT_FALSE(settings.isNotified("Calendar"));
    EXPECT_EQ(settings.getFirewallAlertCount(), 0);
    EXPECT_FLOAT_EQ(settings.getMicrophoneMinimalDelay(), -1.0f);
    EXPECT_TRUE(settings.getWindowPositionInfo(1080).isEmpty());
    EXPECT_FALSE(settings.isHelpImproveUE());
    EXPECT_FALSE(settings.isLaunchAtStartup());
    EXPECT_FALSE(settings.isRunningFromInstall());
    EXPECT_FALSE(settings.isFirewallNotificationEnabled());
    EXPECT_EQ(settings.getLogFileName(), "lumaportal.log");
    EXPECT_EQ(settings.getLogMaxSizeKB(), 0);
    EXPECT_EQ(settings.getPathInstallApp().toStdString(), m_dir.file("data") + "/Lumaportal/");
    // Seeded with a value that is no default, to show that a failed read leaves the caller's
    // variable alone.
    float gain = 7.0f;
    EXPECT_FALSE(settings.getExitThresholdGain("net", gain));
    EXPECT_EQ(gain, 7.0f);
    // Reading writes nothing.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(userFile())));

    // The first call creates the id and stores it, so it has to come after the check that reading
    // left no file behind.
    const QString id = settings.getDeviceId();
    EXPECT_TRUE(QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$").match(id).hasMatch()) << id.toStdString();
    // 32 hex digits, 4 hyphens and 2 braces make 38.
    EXPECT_EQ(id.size(), 38);
    // A fresh instance can know the id only from the store.
    EXPECT_EQ(ApplicationSettings().getDeviceId(), id);
    EXPECT_EQ(configparser("General", "Amplitude-DeviceID"), id.toStdString());

    // Asking for the folder also creates it.
    const QString& folder = settings.getDataFolder();
    EXPECT_EQ(folder.toStdString(), m_dir.file("data") + "/Velto/Lumaportal Client");
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(SettingsTest, WritesLandInTheUserFile)
{
    ApplicationSettings settings;
    settings.setSharingHistory("[1,2]");
    settings.setUserRating("5");
    settings.writeBool("AutoConnection", true);
    settings.writeInt("GuidanceDialog", 3);
    settings.setNotified("Calendar", true);
    // screenHeight is left out on purpose: it is stored as 0, as checked below.
    settings.setWindowPositionInfo({{"atScreenRight", false}, {"windowY", 120}});
    EXPECT_EQ(settings.incrementFirewallAlertCount(), 1);
    EXPECT_EQ(settings.incrementFirewallAlertCount(), 2);
    // The file holds this value in quotes and configparser does not strip them;
    // getSharingHistory() below gives the bare text.
    EXPECT_EQ(configparser("General", "SharingHistory"), "\"[1,2]\"");
    EXPECT_EQ(configparser("General", "UserRating"), "5");
    EXPECT_EQ(configparser("General", "AutoConnection"), "true");
    EXPECT_EQ(configparser("General", "GuidanceDialog"), "3");
    EXPECT_EQ(configparser("General", "Notified_Calendar"), "true");
    EXPECT_EQ(configparser("General", "FirewallAlertCount"), "2");
    // These keys are written as "WindowPosition/windowY" and the like: the part before the slash
    // becomes the section, while keys without a slash go to General.
    EXPECT_EQ(configparser("WindowPosition", "atScreenRight"), "false");
    EXPECT_EQ(configparser("WindowPosition", "screenHeight"), "0");
    EXPECT_EQ(configparser("WindowPosition", "windowY"), "120");
    EXPECT_EQ(settings.getSharingHistory(), "[1,2]");
    EXPECT_TRUE(settings.isNotified("Calendar"));
    const QVariantMap position = settings.getWindowPositionInfo(1080);
    EXPECT_EQ(position.value("atScreenRight").toBool(), false);
    EXPECT_EQ(position.value("windowY").toInt(), 120);
    // The stored 0 is returned as it is; the 1080 passed in does not replace it.
    EXPECT_EQ(position.value("screenHeight").toInt(), 0);

    settings.writeText("PreRelease", "");
    EXPECT_TRUE(settings.isPreRelease()); // existence counts
}

// atScreenRight decides whether a position counts as stored. The other two values alone give an
// empty map, and they appear as soon as it is written.
TEST_F(SettingsTest, WindowPositionNeedsAtScreenRight)
{
    ApplicationSettings settings;
    settings.writeInt("WindowPosition/screenHeight", 900);
    settings.writeInt("WindowPosition/windowY", 40);
    EXPECT_TRUE(settings.getWindowPositionInfo(1080).isEmpty());
    settings.writeBool("WindowPosition/atScreenRight", true);
    EXPECT_EQ(settings.getWindowPositionInfo(1080).value("screenHeight").toInt(), 900);
}

// nextCorrelationId() returns the stored number and stores the next one. A missing or non-numeric
// value counts as 0.
TEST_F(SettingsTest, CorrelationIdCounter)
{
    struct Case {
        const char* stored; // nullptr: missing
        int returned;
        const char* next;
    };
    // The last row is 2^32 + 1: the returned int keeps the low 32 bits, which is 1, while the
    // store goes on in full width to 4294967298.
    const Case cases[] = {{nullptr, 0, "1"}, {"41", 41, "42"}, {"abc", 0, "1"}, {"4294967297", 1, "4294967298"}};
    ApplicationSettings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        // The rows share one store, so the previous row's counter is removed first; without this a
        // "missing" row would work only in first place.
        registry::RegistryKey(registry::Hive::CurrentUser, ApplicationSettings::clientStoreKeyPath()).remove("CorrelationIdIncrementalCount");
        if (c.stored)
            settings.writeText("CorrelationIdIncrementalCount", c.stored);
        EXPECT_EQ(settings.nextCorrelationId(), c.returned);
        EXPECT_EQ(configparser("General", "CorrelationIdIncrementalCount"), c.next);
    }
}

TEST_F(SettingsTest, ExitThresholdGainAndMicrophoneDelay)
{
    struct Case {
        const char* stored;
        bool found;
        float gain;
    };
    // Only a number above zero counts as a gain. For 0, -2 and text the call returns false and the
    // 9.0 set before it must still be there.
    const Case cases[] = {{"0", false, 0}, {"-2", false, 0}, {"abc", false, 0}, {"1.5", true, 1.5f}};
    ApplicationSettings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        settings.writeText("ExitThresholdGain.office", c.stored);
        float gain = 9.0f;
        EXPECT_EQ(settings.getExitThresholdGain("office", gain), c.found);
        EXPECT_FLOAT_EQ(gain, c.found ? c.gain : 9.0f);
    }
    // Stored as text with six significant digits, so 0.123456789 becomes 0.123457 and the rest is
    // lost.
    EXPECT_TRUE(settings.setExitThresholdGain("lab", 0.123456789f));
    EXPECT_EQ(settings.readValue("ExitThresholdGain.lab"), "0.123457");

    settings.writeText("MicrophoneMinimalDelay", "12.5");
    EXPECT_FLOAT_EQ(settings.getMicrophoneMinimalDelay(), 12.5f);
    // Text that is no number reads like a missing delay, as -1.
    settings.writeText("MicrophoneMinimalDelay", "soon");
    EXPECT_FLOAT_EQ(settings.getMicrophoneMinimalDelay(), -1.0f);
}

// The file holds an escaped Windows path ending in a backslash. The result has forward slashes,
// and the final separator is not doubled when Lumaportal/ is added.
TEST_F(SettingsTest, InstallPathFromTargetDir)
{
    package("[General]\nTARGETDIR=\"C:\\\\Program Files\\\\Velto\\\\\"\nMSIInstallationVersion=4.32\nMSIInstallationMode=perMachine\n");
    ApplicationSettings settings;
    settings.init();
    EXPECT_EQ(settings.getPathInstallApp(), "C:/Program Files/Velto/Lumaportal/");
    EXPECT_EQ(settings.getMsiInstallationVersion(), "4.32");
    EXPECT_EQ(settings.getMsiInstallationMode(), "perMachine");
    EXPECT_TRUE(settings.isMsiInstalled());
}

TEST_F(SettingsTest, InstallerValuesComeFromThePackageOnly)
{
    // An upgrade kept the administrator's file with the older version's lines: they are ignored,
    // while the administrator's own values are read from it.
    installer("[General]\nTARGETDIR=/opt/old\nMSIInstallationVersion=4.31\nMSIInstallationMode=perUser\nDEFAULT_UI=LARGE\n");
    {
        ApplicationSettings settings;
        settings.init();
        EXPECT_FALSE(settings.isMsiInstalled());
        EXPECT_EQ(settings.getMsiInstallationVersion(), "");
        EXPECT_EQ(settings.getMsiInstallationMode(), "");
        // Without a package value the path falls back to its default, so the check is only that
        // the old folder is not used.
        EXPECT_NE(settings.getPathInstallApp(), "/opt/old/Lumaportal/");
        EXPECT_EQ(settings.readInstallerValue("DEFAULT_UI"), "LARGE");
    }
    package("[General]\nTARGETDIR=/usr/lib/lumaportal\nMSIInstallationVersion=4.32\nMSIInstallationMode=perMachine\nDEFAULT_UI=MINI\n");
    ApplicationSettings settings;
    settings.init();
    EXPECT_TRUE(settings.isMsiInstalled());
    EXPECT_EQ(settings.getMsiInstallationVersion(), "4.32");
    EXPECT_EQ(settings.getMsiInstallationMode(), "perMachine");
    EXPECT_EQ(settings.getPathInstallApp(), "/usr/lib/lumaportal/Lumaportal/");
    // Both files set DEFAULT_UI and the administrator's LARGE wins over the package's MINI, the
    // reverse of what holds for the three installation values above.
    EXPECT_EQ(settings.readInstallerValue("DEFAULT_UI"), "LARGE");
}

// The start-up log says which company files of the installer key this start reads, in the order read:
// the drop-ins of lumaportal-installer.conf.d, after a file an earlier package shipped
// ("lumaportal-installer.conf", or its former name "Lumaportal Installer.conf", made by hand or by
// other tools), or none; and the drop-ins it skips, with the reason.
TEST_F(SettingsTest, TheInstallerFilesReadAreNamedForTheLog)
{
    const std::string folder = m_dir.file("machine") + "/Velto/";
    const std::string now = folder + "lumaportal-installer.conf";
    const std::string former = folder + "Lumaportal Installer.conf";
    const std::string dropIns = folder + "lumaportal-installer.conf.d/";
    // The test's files are its own user's: that user stands in for root, and they get 644.
    const registry::FileTrust mine(::getuid());
    // A looser mask inherited from the caller could make the files writable by others, and the
    // drop-ins would then be skipped. The old mask is put back at the end.
    const mode_t umask = ::umask(022);
    // Evaluated anew at each call, so every check below sees the files as they are at that moment.
    const auto description = [&] { return ApplicationSettings::installerFilesDescription(mine).toStdString(); };
    EXPECT_EQ(description(),
              "none (no \"" + dropIns + "*.conf\", no \"" + now + "\")");

    installer("[General]\nDEFAULT_UI=MINI\nWiFiService=off\n"); // the former name
    EXPECT_EQ(description(), "\"" + former + "\" (the former name)");

    // The file with the present name is read after the former one, so its value counts where both
    // have the key.
    testsupport::writeFile(now, "[General]\nDEFAULT_UI=LARGE\n");
    EXPECT_EQ(description(),
              "\"" + former + "\" (the former name), then \"" + now + "\"; a later file's value counts");

    QDir().mkpath(QString::fromStdString(dropIns));
    testsupport::writeFile(dropIns + "50-company.conf", "[General]\nDEFAULT_UI=MINI\n");
    testsupport::writeFile(dropIns + "60-unreadable.conf", "[General]\nDEFAULT_UI=LARGE\n");
    // Mode 0 makes the file unreadable but not untrusted: it stays in the list of files read, with
    // a note, and is not among the skipped ones.
    ASSERT_EQ(::chmod((dropIns + "60-unreadable.conf").c_str(), 0), 0);
    const bool root = ::geteuid() == 0; // root reads any file
    EXPECT_EQ(description(),
              "\"" + former + "\" (the former name), then \"" + now + "\", then \"" + dropIns + "50-company.conf\", then \"" +
                  dropIns + "60-unreadable.conf\"" + (root ? "" : " (not readable: its values are not read)") +
                  "; a later file's value counts");
    ApplicationSettings settings(nullptr, QString(), mine);
    settings.init();
    // The 60 file comes last and would win with LARGE. Where it cannot be read, the MINI of the 50
    // file stands.
    EXPECT_EQ(settings.readInstallerValue("DEFAULT_UI"), root ? "LARGE" : "MINI");
    // Only the oldest file sets this key. Later files override single values and do not replace
    // the earlier file as a whole.
    EXPECT_EQ(settings.readInstallerValue("WiFiService"), "off");

    // Leaves one readable drop-in, for which the description drops the remark on later files.
    ASSERT_EQ(::unlink(former.c_str()), 0);
    ASSERT_EQ(::unlink(now.c_str()), 0);
    ASSERT_EQ(::unlink((dropIns + "60-unreadable.conf").c_str()), 0);
    EXPECT_EQ(description(), "\"" + dropIns + "50-company.conf\"");

    // A drop-in others may write is named as skipped, with the reason; its values count for no one.
    testsupport::writeFile(dropIns + "60-other.conf", "[General]\nDEFAULT_UI=LARGE\nRestAccessSalt=user\n");
    // The mask above removed the write bits when the file was created, so they have to be set
    // explicitly.
    ASSERT_EQ(::chmod((dropIns + "60-other.conf").c_str(), 0666), 0);
    EXPECT_EQ(description(), "\"" + dropIns + "50-company.conf\"; skipped, its values not read: \"" + dropIns +
                                 "60-other.conf\" (it is writable by others (mode 0666))");
    ApplicationSettings company(nullptr, QString(), mine);
    company.init();
    // Were the skipped file read, its LARGE would win by order, and RestAccessSalt, which no other
    // file sets, would exist.
    EXPECT_EQ(company.readInstallerValue("DEFAULT_UI"), "MINI");
    EXPECT_FALSE(company.hasInstallerValue("RestAccessSalt"));
    // With only a skipped drop-in left the text says "none", but without the places searched that
    // it names when there is nothing at all.
    ASSERT_EQ(::unlink((dropIns + "50-company.conf").c_str()), 0);
    EXPECT_EQ(description(), "none; skipped, its values not read: \"" + dropIns + "60-other.conf\" (it is writable by others (mode 0666))");
    ::umask(umask);
}

// Follows the switch from the setter to the desktop entry and on to a new instance. The install
// folder has a space, so the program path in the entry must be quoted.
TEST_F(SettingsTest, LaunchAtStartupWritesAutostartEntry)
{
    package("[General]\nTARGETDIR=/opt/my apps/\n");
    ApplicationSettings settings;
    settings.init();
    EXPECT_FALSE(settings.isLaunchAtStartup());
    settings.setLaunchAtStartup(true);
    EXPECT_TRUE(settings.isLaunchAtStartup());
    const std::string entry = m_dir.file("home") + "/.config/autostart/lumaportal.desktop";
    const std::string content = testsupport::readFile(entry);
    // The line breaks at both ends make this match the whole Exec line, so extra arguments would
    // fail it.
    EXPECT_NE(content.find("\nExec=\"/opt/my apps/Lumaportal/lumaportal\" -minimized\n"), std::string::npos) << content;
    // The validator is optional: where it is not installed, only the text check above applies.
    const std::string validator = testsupport::findProgram("desktop-file-validate");
    if (!validator.empty()) {
        const auto result = testsupport::runProcess(validator, {entry});
        EXPECT_EQ(result.exitCode, 0) << result.output;
    }
    // A new instance has to find the switch on from what was stored; turning it off there deletes
    // the entry.
    ApplicationSettings again;
    again.init();
    EXPECT_TRUE(again.isLaunchAtStartup());
    again.setLaunchAtStartup(false);
    EXPECT_FALSE(again.isLaunchAtStartup());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(entry)));
}

// With an MSI version in the package file, lying under the install folder is enough. Without one,
// a firewall rule for the running program is needed as well, and having no firewall object means
// no.
TEST_F(SettingsTest, RunningFromInstall)
{
    package("[General]\nTARGETDIR=/opt/Velto\n");
    {
        // Under the install folder but not installed by the installer: the firewall decides.
        ApplicationSettings settings(std::unique_ptr<firewall::Firewall>(), "/OPT/velto/Lumaportal/lumaportal");
        settings.init();
        EXPECT_FALSE(settings.isRunningFromInstall());
    }
    {
        auto firewall = std::make_unique<firewall::ScriptedFirewall>();
        // The empty rule and the one for another program must be passed over. The third matches
        // once backslashes count as slashes and case is ignored.
        firewall->addRule("");
        firewall->addRule("\\opt\\Other\\lumaportal");
        firewall->addRule("\\OPT\\Velto\\Lumaportal\\LUMAPORTAL");
        ApplicationSettings settings(std::move(firewall), "/opt/Velto/Lumaportal/lumaportal");
        settings.init();
        EXPECT_TRUE(settings.isRunningFromInstall());
    }
    package("[General]\nTARGETDIR=/opt/Velto\nMSIInstallationVersion=4.32\n");
    {
        // The path differs from TARGETDIR in case only and still counts as inside the folder. No
        // firewall is given, so the installed version alone decides.
        ApplicationSettings settings(std::unique_ptr<firewall::Firewall>(), "/OPT/velto/Lumaportal/lumaportal");
        settings.init();
        EXPECT_TRUE(settings.isRunningFromInstall());
        // Being installed does not help a copy that runs from another folder.
        ApplicationSettings elsewhere(std::unique_ptr<firewall::Firewall>(), "/tmp/lumaportal");
        elsewhere.init();
        EXPECT_FALSE(elsewhere.isRunningFromInstall());
    }
}

TEST_F(SettingsTest, FirewallNotificationByProfile)
{
    struct Case {
        int current;
        bool enabled;
        bool notificationsDisabled;
        bool expected;
    };
    // The first number is a set of profile bits, so several can be current at once, as in the last
    // row; with none current the answer is false. Otherwise the firewall must be enabled and its
    // notifications not disabled.
    const Case cases[] = {
        {0, true, false, false},
        {firewall::Private, true, false, true},
        {firewall::Private, false, false, false},
        {firewall::Private, true, true, false},
        {firewall::Domain | firewall::Public, true, false, true},
    };
    for (const Case& c : cases) {
        auto scripted = std::make_unique<firewall::ScriptedFirewall>();
        scripted->setCurrentProfileTypes(c.current);
        // All three profiles get the same settings, so a row's result depends on whether a profile
        // is current, not on which one.
        for (const firewall::Profile profile : {firewall::Domain, firewall::Private, firewall::Public})
            scripted->setProfile(profile, c.enabled, c.notificationsDisabled);
        // The firewall is moved into the settings, so it has to be fully scripted before this.
        ApplicationSettings settings(std::move(scripted));
        EXPECT_EQ(settings.isFirewallNotificationEnabled(), c.expected) << c.current << c.enabled << c.notificationsDisabled;
    }
}

// The flag is written through one instance and read by another, whose init() must pick it up; its
// default is false.
TEST_F(SettingsTest, HelpImproveFromStoreAtInit)
{
    ApplicationSettings writer;
    writer.writeBool("HelpImproveUE", true);
    ApplicationSettings settings;
    settings.init();
    EXPECT_TRUE(settings.isHelpImproveUE());
}

// An ordinary unit receives the three flags only, while a debug unit also gets the log file name
// and the folders, which can contain the user's home path.
TEST_F(SettingsTest, DumpStateHidesPathsOutsideDebugUnits)
{
    ApplicationSettings settings;
    settings.init();
    // Set to true so that the dump shows a live value among the defaults.
    settings.setMinimizedApp(true);
    SSLogger::SSUnit normal("settings");
    EXPECT_TRUE(settings.dumpState(&normal));
    // Comparing the whole text makes any additional key fail. The order is stable because
    // QJsonObject keeps its keys sorted.
    EXPECT_EQ(QJsonDocument(normal.values()).toJson(QJsonDocument::Compact),
              R"({"_helpImproveUE":false,"_launchStartup":false,"_minimizedApp":true})");
    SSLogger::SSDebugUnit debug("settings");
    EXPECT_TRUE(settings.dumpState(&debug));
    EXPECT_EQ(debug.values().value("_filenameLog").toString(), "lumaportal.log");
    EXPECT_EQ(debug.values().value("_pathInstallApp").toString().toStdString(), m_dir.file("data") + "/Lumaportal/");
    EXPECT_TRUE(debug.values().contains("_pathUnpackApp"));
}
