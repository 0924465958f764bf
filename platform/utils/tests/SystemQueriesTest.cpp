/*
 * Checks the system queries against two kinds of reference: what the running machine tells by
 * another way, such as /proc/cpuinfo, /sys or glxinfo, and small file trees written to a temporary
 * folder and passed as the root. Settings read through the registry come from a fixture that
 * points the XDG configuration variables into such a folder. The OpenGL and locale queries run in
 * a separate probe program, so that its environment is in place before its application object is
 * made; the tests read its labelled output lines. Several tests skip when their reference is not
 * there.
 */
#include "platform_utils/SystemQueries.h"
#include "platform_utils/WindowsHelpers.h"

#include <registry/RegistryKey.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <testsupport/Xvfb.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>
#include <set>

using namespace platform_utils;

namespace {

// Gives the trimmed text after the colon of the first line that starts with the field, so on a
// machine with many processors the first one answers. The result is empty when no line matches or
// the file cannot be read.
std::string cpuinfoField(const char* field)
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind(field, 0) == 0)
            return QString::fromStdString(line.substr(line.find(':') + 1)).trimmed().toStdString();
    }
    return std::string();
}

// Both the per-user and the machine-wide configuration folders lie inside m_dir, so a test starts
// with no settings at all. m_env is declared after m_dir and is therefore destroyed first, while
// the folder its variables name still belongs to the test.
class RegistryBacked : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.set("XDG_CONFIG_HOME", m_dir.file("user"));
        m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine"));
    }
    // Takes the path relative to the machine-wide folder and makes the parent folders first, as
    // the file cannot be created without them.
    void machine(const std::string& relative, const std::string& content)
    {
        const std::string path = m_dir.file("machine") + "/" + relative;
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        testsupport::writeFile(path, content);
    }
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
};

} // namespace

TEST(SystemQueries, CpuBrandMatchesProcCpuinfo)
{
    const std::string expected = cpuinfoField("model name");
    if (expected.empty())
        GTEST_SKIP() << "no model name in /proc/cpuinfo";
    const std::string brand = getCpuBrandString().trimmed().toStdString();
    ASSERT_FALSE(brand.empty());
    // The processor hands out its brand in three cpuid leaves of 16 bytes each, which makes 48 the
    // longest possible text.
    EXPECT_LE(brand.size(), 48u);
    // The kernel keeps the brand it read at boot; a guest restored from a snapshot on another
    // host reads a different brand from cpuid than /proc/cpuinfo shows.
    if (brand != expected && QString::fromStdString(cpuinfoField("flags")).split(' ').contains("hypervisor"))
        GTEST_SKIP() << "guest whose boot-time brand differs: cpuid \"" << brand << "\", cpuinfo \"" << expected << "\"";
    EXPECT_EQ(brand, expected);
}

TEST(SystemQueries, MakerAndModelFromDmi)
{
    const auto answer = getComputerSystemInfo();
    // Falls back to "Unknown" just as the query is expected to, so the comparison also holds on
    // machines without DMI files or where they cannot be read.
    auto dmi = [](const char* name) {
        QFile file(QStringLiteral("/sys/class/dmi/id/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QStringLiteral("Unknown");
    };
    EXPECT_EQ(answer.first, dmi("sys_vendor"));
    EXPECT_EQ(answer.second, dmi("product_name"));
    EXPECT_EQ(getComputerSystemInfo(), answer);

    testsupport::TempDir root;
    QDir().mkpath(QString::fromStdString(root.file("class/dmi/id")));
    // The trailing blanks and the newline must be trimmed. Only the maker's file exists, which
    // shows that a missing model becomes "Unknown" without spoiling the maker.
    testsupport::writeFile(root.file("class/dmi/id/sys_vendor"), "Velto Test  \n");
    EXPECT_EQ(readComputerSystemInfo(root.path()), std::make_pair(QStringLiteral("Velto Test"), QStringLiteral("Unknown")));
}

TEST(SystemQueries, CountryRegionTableMatchesIsoCodes)
{
    const auto& table = countryRegionTable();
    EXPECT_EQ(table.size(), 248u);
    std::map<std::string, int> counts;
    for (const auto& [code, region] : table)
        ++counts[region];
    // The counts add up to the table size: 146 + 41 + 8 + 52 + 1 = 248. Adding a country or moving
    // it to another region means changing the numbers here as well.
    EXPECT_EQ(counts, (std::map<std::string, int>{{"EMEA", 146}, {"LATAM", 41}, {"NAFTA", 8}, {"APAC", 52}, {"GC", 1}}));
    EXPECT_EQ(regionOfCountry("CN"), "GC");
    EXPECT_EQ(regionOfCountry("AW"), "LATAM");
    // Codes are compared with their case, and an unknown code gives an empty region.
    EXPECT_EQ(regionOfCountry("cn"), "");
    EXPECT_EQ(regionOfCountry("XX"), "");

    QFile iso(QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json"));
    if (!iso.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "iso-codes not installed";
    std::set<std::string> known;
    for (const QJsonValue entry : QJsonDocument::fromJson(iso.readAll()).object().value("3166-1").toArray())
        known.insert(entry.toObject().value("alpha_2").toString().toStdString());
    // This goes one way only: each code in the table must be an ISO code, but an ISO code that the
    // table lacks is not reported.
    for (const auto& [code, region] : table)
        EXPECT_TRUE(known.count(code)) << code;
}

TEST(SystemQueries, PureRules)
{
    // Build 22000 is the first that turns "10" into "11"; 21999 stays "10". A version other than
    // "10" is passed through whatever the build, as "8.1" with 30000 shows.
    EXPECT_EQ(windowsBuildNumberText("10", 22000), "11");
    EXPECT_EQ(windowsBuildNumberText("10", 21999), "10");
    EXPECT_EQ(windowsBuildNumberText("8.1", 30000), "8.1");
    EXPECT_EQ(systemTypeOfMachine("x86_64"), System64Bit);
    EXPECT_EQ(systemTypeOfMachine("i686"), System32Bit);
    EXPECT_EQ(systemTypeOfMachine("pdp11"), SystemTypeUnknown);
    // The answer depends on the machine that runs the test, so all that is asked is that it is a
    // known one.
    EXPECT_NE(isWow64Process(), SystemTypeUnknown);
    EXPECT_EQ(matchProductDevice("Lumaportal Room Camera"), RoomCamera);
    EXPECT_EQ(matchProductDevice("lumaportal room camera"), NoProductDevice);
    EXPECT_TRUE(getMediaDriverInfo().empty());
    // The text may be a connection name or an interface name followed by its driver; in the second
    // form the driver decides, as the two eth0 lines show.
    EXPECT_TRUE(isVirtualAdapterDescription("vEthernet (Default Switch)"));
    EXPECT_TRUE(isVirtualAdapterDescription("eth0 vmxnet3"));
    EXPECT_FALSE(isVirtualAdapterDescription("eth0 e1000e"));
}

TEST(SystemQueries, AlsaCardsAsMediaDrivers)
{
    testsupport::TempDir root;
    QDir().mkpath(QString::fromStdString(root.file("asound")));
    testsupport::writeFile(root.file("asound/version"), "Advanced Linux Sound Architecture Driver Version k6.1.0.\n");
    testsupport::writeFile(root.file("asound/cards"),
                           " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                           "                      HDA Intel PCH at 0xf7f10000 irq 33\n"
                           " 1 [Loopback       ]: Loopback - Loopback\n"
                           "                      Loopback 1\n");
    // Each card takes two lines: the provider stands between the colon and the dash of the first,
    // the description is the trimmed second. The version is the last word of the version file
    // without its full stop, so "k6.1.0." becomes "k6.1.0".
    const auto drivers = getMediaDriverList(root.path());
    ASSERT_EQ(drivers.size(), 2u);
    EXPECT_EQ(drivers[0].provider, "HDA-Intel");
    EXPECT_EQ(drivers[0].description, "HDA Intel PCH at 0xf7f10000 irq 33");
    EXPECT_EQ(drivers[0].version, "k6.1.0");
    EXPECT_EQ(drivers[1].provider, "Loopback");
    EXPECT_TRUE(getMediaDriverList(root.file("absent")).empty());
}

TEST_F(RegistryBacked, OutlookBitnessAndProfiles)
{
    EXPECT_EQ(getOutlookBitness(), OutlookNotFound);
    EXPECT_FALSE(isOutlookConfigured());
    EXPECT_EQ(getWindowsBuildNumber(), 0);

    machine("Microsoft/Office.conf", "[14.0]\nOutlook\\Bitness=x86\n");
    EXPECT_EQ(getOutlookBitness(), Outlook32);
    // The value is compared with its case: "X64" is not taken for "x64" and counts as not found.
    machine("Microsoft/Office.conf", "[16.0]\nOutlook\\Bitness=X64\n");
    EXPECT_EQ(getOutlookBitness(), OutlookNotFound);
    // Both versions are present and disagree, so the answer shows that 16.0 is preferred to 14.0
    // when both hold a valid value.
    machine("Microsoft/Office.conf", "[16.0]\nOutlook\\Bitness=x64\n[14.0]\nOutlook\\Bitness=x86\n");
    EXPECT_EQ(getOutlookBitness(), Outlook64);

    registry::RegistryKey office("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Office\\15.0\\Outlook");
    // Naming a default profile is not enough; a key of that name must also exist under Profiles.
    // The value written below it later serves only to bring that key into being.
    office.setValue("DefaultProfile", "Work");
    office.sync();
    EXPECT_FALSE(isOutlookConfigured()); // profile key missing
    office.setValue("Profiles/Work/x", 1);
    office.sync();
    EXPECT_TRUE(isOfficeOutlookProfilePresent());
    EXPECT_TRUE(isOutlookConfigured());
}

TEST_F(RegistryBacked, InstallerValues)
{
    EXPECT_FALSE(isVirtualAudioDriverEnabled());
    EXPECT_FALSE(isCalendarMultiAccountEnabled());
    // Near misses: only the number 1 and the lower-case word "true" switch these settings on, so 2
    // and "True" leave them off.
    machine("Velto/Lumaportal Installer.conf", "[General]\nVirtualAudioDriverEnable=2\nCalendarMultiAccount=True\n");
    EXPECT_FALSE(isVirtualAudioDriverEnabled());
    EXPECT_FALSE(isCalendarMultiAccountEnabled());
    machine("Velto/Lumaportal Installer.conf", "[General]\nVirtualAudioDriverEnable=1\nCalendarMultiAccount=true\n");
    EXPECT_TRUE(isVirtualAudioDriverEnabled());
    EXPECT_TRUE(isCalendarMultiAccountEnabled());

    EXPECT_EQ(getLastNativeAppPath(), "");
    registry::RegistryKey user("HKEY_CURRENT_USER\\SOFTWARE\\Velto\\Lumaportal Installer");
    user.setValue("LastNativeAppPath", "C:\\Program Files\\Lumaportal\\Lumaportal.exe");
    user.sync();
    // The file name is cut off at the last separator, which may be a backslash or a slash. A bare
    // file name has no folder, so the result is empty.
    EXPECT_EQ(getLastNativeAppPath(), "C:\\Program Files\\Lumaportal");
    user.setValue("LastNativeAppPath", "/opt/Lumaportal/bin/lumaportal");
    user.sync();
    EXPECT_EQ(getLastNativeAppPath(), "/opt/Lumaportal/bin");
    user.setValue("LastNativeAppPath", "Lumaportal.exe");
    user.sync();
    EXPECT_EQ(getLastNativeAppPath(), "");
}

// OpenGL needs a display that exists when the application object is made: a probe program runs
// under a private Xvfb and is compared with glxinfo on the same server.
TEST(SystemQueries, OpenGLVersionMatchesGlxinfo)
{
    const std::string xvfb = testsupport::findProgram("Xvfb");
    const std::string glxinfo = testsupport::findProgram("glxinfo");
    if (xvfb.empty() || glxinfo.empty())
        GTEST_SKIP() << "Xvfb or glxinfo missing";
    const std::string probe = testsupport::binaryDir() + "/platform/utils/platform_utils_glprobe";
    testsupport::Xvfb server("640x480x24");
    ASSERT_TRUE(server.isRunning());
    // The display, glxinfo and the probe travel as positional parameters; a busy machine may take
    // long to start either program, so the deadline is generous.
    const auto result = testsupport::runProcess(
        "/bin/sh",
        {"-c",
         "echo \"GLX $(\"$1\" -B -display \"$0\" | sed -n 's/^OpenGL version string: //p')\"; "
         "DISPLAY=\"$0\" QT_QPA_PLATFORM=xcb exec \"$2\"",
         server.display(), glxinfo, probe},
        "", 180000);
    // The shell replaces itself with the probe, so this is the probe's exit code. A failing
    // glxinfo does not show here, only as an empty text after "GLX ".
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const QStringList lines = QString::fromStdString(result.output).split('\n', Qt::SkipEmptyParts);
    QString glx, qt, available;
    // Lines are told apart by their label and cut after it, so the order does not matter and
    // others, such as the SCREEN line, are passed over.
    for (const QString& line : lines) {
        if (line.startsWith("GLX "))
            glx = line.mid(4);
        if (line.startsWith("VERSION "))
            qt = line.mid(8);
        if (line.startsWith("GL21 "))
            available = line.mid(5);
    }
    // Must come before the comparison, since two empty texts would count as equal.
    ASSERT_FALSE(glx.isEmpty()) << result.output;
    EXPECT_EQ(qt, glx) << result.output;
    EXPECT_EQ(available, "1");
}

TEST(SystemQueries, GeoInfoFollowsTheLocaleTerritory)
{
    const std::string probe = testsupport::binaryDir() + "/platform/utils/platform_utils_glprobe";
    struct Case {
        const char* locale;
        const char* region;
    };
    // LC_ALL outranks LANG and the other LC_ variables, so the machine's own locale has no
    // influence. The territory decides and not the language: pt_BR gives LATAM. "C" has no
    // territory, which leaves the region empty.
    const Case cases[] = {{"pt_BR.UTF-8", "LATAM"}, {"de_CH.UTF-8", "EMEA"}, {"zh_CN.UTF-8", "GC"}, {"C", ""}};
    for (const Case& c : cases) {
        testsupport::ScopedEnv env;
        env.set("LC_ALL", c.locale);
        // The probe makes its application object in geo mode too, and the offscreen plugin lets it
        // do so without a display.
        env.set("QT_QPA_PLATFORM", "offscreen");
        const auto result = testsupport::runProcess(probe, {"geo"});
        EXPECT_EQ(result.output, std::string("GEO ") + c.region + "\n") << c.locale << " " << result.error;
    }
}
