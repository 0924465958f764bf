/*
 * Checks the way from a registry path to its settings files and back to values. A path is split
 * into hive, organisation, application and group by locate, and RegistryKey then reads the files
 * found there, later ones over earlier ones. The tests steer this through the XDG variables, which
 * point at temporary folders, so files have to be written before the key that should find them is
 * opened. User keys may be written, while machine and package keys must refuse it.
 */
#include "registry/RegistryKey.h"

#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace registry;

namespace {

// Gives each test a home, a user folder and two machine folders of its own below one temporary
// folder. The process's umask and environment are shared state, so a test that needs other folders
// sets the variables again through m_env.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The drop-ins count only where no one else may write them: the files the test makes get
        // 644 and their folders 755 on any machine.
        m_umask = ::umask(022);
        // Only the home folder is made here. The user and machine folders stay absent until
        // something is written to them, so the tests also meet roots that do not exist.
        QDir().mkpath(QString::fromStdString(m_dir.file("home")));
        m_env.set("HOME", m_dir.file("home"));
        m_env.set("XDG_CONFIG_HOME", m_dir.file("user"));
        // The order matters: locate searches the list from the left, so machine1 goes before
        // machine2.
        m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine1") + ":" + m_dir.file("machine2"));
    }
    // Writes a file below the named root, making the folders on the way first, and returns its
    // full path. The root is just a folder name below m_dir, which lets the package test use it
    // for a data folder too.
    std::string machineFile(const std::string& root, const std::string& relative, const std::string& content)
    {
        const std::string path = m_dir.file(root) + "/" + relative;
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        testsupport::writeFile(path, content);
        return path;
    }
    void TearDown() override { ::umask(m_umask); }
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    // The mask the process had before SetUp. TearDown puts it back, as later tests in the same
    // process would otherwise inherit 022.
    mode_t m_umask = 022;
};

} // namespace

// No settings file is written in this test: locate has to give a valid location for keys whose
// file does not exist.
TEST_F(RegistryTest, MapsKeysToFilesAndGroups)
{
    struct Case {
        const char* path;
        bool valid;
        const char* file;
        const char* group;
        bool readOnly;
    };
    const std::string user = m_dir.file("user");
    const std::string machine = m_dir.file("machine1");
    // For SYSTEM\CurrentControlSet\Services\dadaveverService the machine hive first turns the path
    // into Software, System, CurrentControlSet, Services, dadaveverService. The second part is
    // then the folder, the third the file and the rest, joined by slashes, the group. The user
    // hive has no such mapping, so the same start is invalid there, as is a path with fewer than
    // three parts, a ".." part or an unknown hive.
    const Case cases[] = {
        {"HKEY_CURRENT_USER\\Software\\Velto\\Lumaportal Client", true, "/Velto/Lumaportal Client.conf", "", false},
        {"HKCU\\SOFTWARE\\Velto\\Lumaportal Client\\WindowPosition", true, "/Velto/Lumaportal Client.conf", "WindowPosition", false},
        // No file of either name yet: the name read first.
        {"HKEY_LOCAL_MACHINE\\Software\\Velto\\Lumaportal Installer", true, "/Velto/lumaportal-installer.conf", "", true},
        {"HKEY_LOCAL_MACHINE\\Software\\Velto\\Lumaportal Client", true, "/Velto/Lumaportal Client.conf", "", true},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\16.0\\Outlook", true, "/Microsoft/Office.conf", "16.0/Outlook", true},
        {"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\dadaveverService", true, "/System/CurrentControlSet.conf", "Services/dadaveverService", true},
        {"HKLM\\system\\currentcontrolset\\Control\\GraphicsDrivers", true, "/System/CurrentControlSet.conf", "Control/GraphicsDrivers", true},
        {"HKEY_CURRENT_USER\\SYSTEM\\CurrentControlSet\\Services", false, "", "", false},
        {"HKEY_CURRENT_USER\\Software\\Velto", false, "", "", false},
        {"HKEY_CURRENT_USER\\Software\\..\\x", false, "", "", false},
        {"HKEY_CLASSES_ROOT\\Software\\A\\B", false, "", "", false},
        {"Velto\\Lumaportal Client\\x", false, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const KeyLocation location = locate(QString::fromUtf8(c.path));
        EXPECT_EQ(location.valid, c.valid);
        // An invalid location has no file or group worth comparing.
        if (!c.valid)
            continue;
        // In this table the read-only rows are the machine keys, so the flag also tells which root
        // to expect. With no file present, that is the first machine folder.
        const std::string root = c.readOnly ? machine : user;
        EXPECT_EQ(location.filePath.toStdString(), root + c.file);
        EXPECT_EQ(location.group.toStdString(), c.group);
        EXPECT_EQ(location.readOnly, c.readOnly);
    }
    // userScopeFile builds the path with the standard library alone and takes the key without its
    // hive. It has to agree with locate, or the two would use different files for one key.
    EXPECT_EQ(userScopeFile("SOFTWARE\\Velto\\Lumaportal Client"), user + "/Velto/Lumaportal Client.conf");
    EXPECT_EQ(userScopeFile("Software\\Velto"), "");
    // This has the three parts a key needs, so it is the ".." that makes it empty, not the count
    // as in the line above.
    EXPECT_EQ(userScopeFile("Software\\..\\Velto"), "");
}

TEST_F(RegistryTest, UserScopeRoundTripReadableByConfigparser)
{
    m_env.unset("XDG_CONFIG_HOME"); // falls back to $HOME/.config
    {
        // The block ends the key's life before another program reads the file, so nothing can be
        // left unwritten in it.
        RegistryKey key(Hive::CurrentUser, "Software\\Velto\\Lumaportal Client");
        EXPECT_FALSE(key.exists());
        EXPECT_TRUE(key.setValue("Status", "Sharing"));
        // The slash splits group and name: the value lands as windowY in the section
        // WindowPosition. The values without a slash land in General.
        EXPECT_TRUE(key.setValue("WindowPosition/windowY", 42));
        EXPECT_TRUE(key.setValue("AutoConnection", true));
        EXPECT_TRUE(key.sync());
    }
    const std::string file = m_dir.file("home") + "/.config/Velto/Lumaportal Client.conf";
    ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));
    // A reader that knows nothing of Qt shows that the file is plain INI. Setting optionxform to
    // str keeps the case of the names, which configparser would otherwise turn to lower case, and
    // the lookup of Status would fail.
    const auto result = testsupport::runProcess(
        "/usr/bin/python3",
        {"-c", "import configparser,sys\nc=configparser.ConfigParser()\nc.optionxform=str\nc.read(sys.argv[1])\n"
               "print(c['General']['Status'], c['WindowPosition']['windowY'], c['General']['AutoConnection'])",
         file});
    EXPECT_EQ(result.exitCode, 0) << result.error;
    EXPECT_EQ(result.output, "Sharing 42 true\n");

    // The part of the path behind the application is the group, so this key reads under the bare
    // name windowY what was written above as WindowPosition/windowY.
    RegistryKey group("HKEY_CURRENT_USER\\Software\\Velto\\Lumaportal Client\\WindowPosition");
    EXPECT_TRUE(group.exists());
    EXPECT_EQ(group.value("windowY").toInt(), 42);
    // The file exists, but this group holds nothing in it, and that counts as a missing key.
    RegistryKey missingGroup("HKEY_CURRENT_USER\\Software\\Velto\\Lumaportal Client\\Nothing");
    EXPECT_FALSE(missingGroup.exists());
}

TEST_F(RegistryTest, MachineScopeIsReadOnlyAndSearchedInOrder)
{
    // machine1 has no such file, so the search has to go on to the second folder. The key opens it
    // with the default trust although the test's user owns it, because locate puts the trust's
    // question to drop-in files only.
    const std::string second = machineFile("machine2", "Velto/Lumaportal Installer.conf", "[General]\nDEFAULT_UI=MINI\n");
    RegistryKey key("HKEY_LOCAL_MACHINE\\Software\\Velto\\Lumaportal Installer", View::Wow64_32);
    EXPECT_TRUE(key.exists());
    EXPECT_EQ(key.value("DEFAULT_UI").toString(), "MINI");
    EXPECT_FALSE(key.setValue("DEFAULT_UI", "LARGE"));
    EXPECT_FALSE(key.remove("DEFAULT_UI"));
    EXPECT_FALSE(key.sync());
    // The refused calls must also leave the file's bytes alone, not just return false.
    EXPECT_EQ(testsupport::readFile(second), "[General]\nDEFAULT_UI=MINI\n");

    // The first folder of XDG_CONFIG_DIRS wins when both hold the file; both views read it.
    machineFile("machine1", "Velto/Lumaportal Installer.conf", "[General]\nDEFAULT_UI=LARGE\n");
    RegistryKey first("HKLM\\Software\\Velto\\Lumaportal Installer", View::Wow64_64);
    EXPECT_EQ(first.value("DEFAULT_UI").toString(), "LARGE");

    // This maps to the group CurrentVersion of Microsoft/Windows NT.conf, which neither machine
    // folder holds. Reading such a key gives no value rather than a failure.
    RegistryKey absent("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
    EXPECT_FALSE(absent.exists());
    EXPECT_FALSE(absent.contains("CurrentBuildNumber"));
}

// What a company sets for the installer key lives in drop-in files no package ships,
// Velto/lumaportal-installer.conf.d/*.conf: read in byte order of their names, a later file's value
// counting, a name of an earlier machine folder hiding that name in a later one. Below them the files
// earlier packages shipped, where a machine still has them: in the first folder holding either,
// "lumaportal-installer.conf" over the former name "Lumaportal Installer.conf".
TEST_F(RegistryTest, InstallerKeyReadsItsDropInsOverTheFilesEarlierPackagesShipped)
{
    // These names are relative to a machine folder. The table puts machine1 or machine2 before
    // them, both to make the files and to list those expected.
    const std::string kNew = "Velto/lumaportal-installer.conf";
    const std::string kFormer = "Velto/Lumaportal Installer.conf";
    const std::string kDropIns = "Velto/lumaportal-installer.conf.d/";
    // An earlier package's template: every value commented.
    const std::string kTemplate = "; what a company sets\n[General]\n;DEFAULT_UI=LARGE\n";
    struct File {
        const char* root;
        std::string name;
        std::string content;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        std::vector<std::string> read; // root and name of each file read, in the order read
        const char* defaultUi;         // DEFAULT_UI as read, "<missing>" when not set
        const char* wifi;              // WiFiService as read
    };
    // Take the hidden name: the roots are walked from last to first, so 50-company.conf of
    // machine2 is entered and then replaced by that of machine1, while 10-base.conf stays. Sorted
    // by name, 10-base.conf is read first and 50-company.conf second. DEFAULT_UI is therefore
    // LARGE, and WiFiService is simulated, as the "off" in the hidden file is never read.
    const Case cases[] = {
        {"a company's drop-in alone", {{"machine1", kDropIns + "50-company.conf", "[General]\nDEFAULT_UI=LARGE\n"}},
         {"machine1/" + kDropIns + "50-company.conf"}, "LARGE", "<missing>"},
        {"drop-ins in name order, a later one's value counting",
         {{"machine1", kDropIns + "50-company.conf", "[General]\nDEFAULT_UI=LARGE\n"},
          {"machine1", kDropIns + "10-base.conf", "[General]\nDEFAULT_UI=MINI\nWiFiService=off\n"}},
         {"machine1/" + kDropIns + "10-base.conf", "machine1/" + kDropIns + "50-company.conf"}, "LARGE", "off"},
        // Byte order, as LC_ALL=C lists them: "Z" before "a" (a locale's collation puts "a" first).
        {"the names' byte order",
         {{"machine1", kDropIns + "a.conf", "[General]\nDEFAULT_UI=a\n"}, {"machine1", kDropIns + "Z.conf", "[General]\nDEFAULT_UI=Z\n"}},
         {"machine1/" + kDropIns + "Z.conf", "machine1/" + kDropIns + "a.conf"}, "a", "<missing>"},
        {"only *.conf files, not hidden ones, not dpkg's copies, not folders",
         {{"machine1", kDropIns + "50-company.conf", "[General]\nDEFAULT_UI=LARGE\n"},
          {"machine1", kDropIns + "50-company.conf.dpkg-old", "[General]\nWiFiService=off\n"},
          {"machine1", kDropIns + ".60-hidden.conf", "[General]\nWiFiService=off\n"},
          {"machine1", kDropIns + "70-upper.CONF", "[General]\nWiFiService=off\n"},
          {"machine1", kDropIns + "80-folder.conf/x.conf", "[General]\nWiFiService=off\n"},
          {"machine1", kDropIns + "README", "WiFiService=off\n"}},
         {"machine1/" + kDropIns + "50-company.conf"}, "LARGE", "<missing>"},
        {"a name in an earlier machine folder hides that name in a later one",
         {{"machine1", kDropIns + "50-company.conf", "[General]\nDEFAULT_UI=LARGE\n"},
          {"machine2", kDropIns + "50-company.conf", "[General]\nDEFAULT_UI=MINI\nWiFiService=off\n"},
          {"machine2", kDropIns + "10-base.conf", "[General]\nWiFiService=simulated\n"}},
         {"machine2/" + kDropIns + "10-base.conf", "machine1/" + kDropIns + "50-company.conf"}, "LARGE", "simulated"},
        {"the drop-ins' values over an earlier package's files",
         {{"machine1", kNew, "[General]\nDEFAULT_UI=MINI\nWiFiService=off\n"},
          {"machine1", kFormer, "[General]\nDEFAULT_UI=MINI\nWiFiService=simulated\n"},
          {"machine1", kDropIns + "00-carried.conf", "[General]\nDEFAULT_UI=LARGE\n"}},
         {"machine1/" + kFormer, "machine1/" + kNew, "machine1/" + kDropIns + "00-carried.conf"}, "LARGE", "off"},
        {"a tool's file of the former name beside the drop-ins",
         {{"machine1", kFormer, "; tool\n[General]\nDEFAULT_UI=MINI\nWiFiService=off\n"},
          {"machine1", kDropIns + "00-carried.conf", "[General]\nDEFAULT_UI=LARGE\n"}},
         {"machine1/" + kFormer, "machine1/" + kDropIns + "00-carried.conf"}, "LARGE", "off"},
        {"the earlier package's files in the second folder, drop-ins in the first",
         {{"machine2", kNew, "[General]\nWiFiService=off\n"}, {"machine1", kDropIns + "50-company.conf", "[General]\nDEFAULT_UI=LARGE\n"}},
         {"machine2/" + kNew, "machine1/" + kDropIns + "50-company.conf"}, "LARGE", "off"},
        // What earlier packages left, without drop-ins, read as before.
        {"the new name alone", {{"machine1", kNew, "[General]\nDEFAULT_UI=LARGE\n"}}, {"machine1/" + kNew}, "LARGE", "<missing>"},
        {"the former name alone (set up by hand)", {{"machine1", kFormer, "[General]\nDEFAULT_UI=MINI\nWiFiService=off\n"}},
         {"machine1/" + kFormer}, "MINI", "off"},
        {"both: the new one's values over the former's",
         {{"machine1", kNew, "[General]\nDEFAULT_UI=LARGE\n"}, {"machine1", kFormer, "[General]\nDEFAULT_UI=MINI\nWiFiService=off\n"}},
         {"machine1/" + kFormer, "machine1/" + kNew}, "LARGE", "off"},
        {"an earlier package's template beside a former file another tool writes",
         {{"machine1", kNew, kTemplate}, {"machine1", kFormer, "[General]\nDEFAULT_UI=MINI\n"}},
         {"machine1/" + kFormer, "machine1/" + kNew}, "MINI", "<missing>"},
        // A rollback of an earlier package joined a tool's file and the company's into one: the later
        // of two values of a key counts.
        {"a file a rollback joined: the tool's lines, then the company's",
         {{"machine1", kFormer,
           "; tool\n[General]\nDEFAULT_UI=MINI\nWiFiService=off\n; lumaportal-rollback 1 ...\n[General]\nDEFAULT_UI=LARGE\n"}},
         {"machine1/" + kFormer}, "LARGE", "off"},
        {"the first folder holding either name is the earlier package's, as before",
         {{"machine2", kNew, "[General]\nDEFAULT_UI=LARGE\n"}, {"machine1", kFormer, "[General]\nWiFiService=off\n"}},
         {"machine1/" + kFormer}, "<missing>", "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, since a file left from the case before would be found and
        // read as well.
        testsupport::TempDir dir;
        m_env.set("XDG_CONFIG_DIRS", dir.file("machine1") + ":" + dir.file("machine2"));
        for (const File& f : c.files) {
            const std::string path = dir.file(f.root) + "/" + f.name;
            // Making the parent folders is also what turns 80-folder.conf into a folder with a
            // drop-in's name.
            QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
            testsupport::writeFile(path, f.content);
        }
        QStringList read;
        for (const std::string& file : c.read)
            read << QString::fromStdString(dir.file(file));
        // The spelling of the key's path does not matter (the platform queries write "SOFTWARE").
        for (const char* path : {"HKEY_LOCAL_MACHINE\\Software\\Velto\\Lumaportal Installer",
                                 "HKLM\\SOFTWARE\\Velto\\Lumaportal Installer"}) {
            SCOPED_TRACE(path);
            // The test's files are its own user's: that user stands in for root.
            RegistryKey key{QString::fromUtf8(path), View::Default, FileTrust(::getuid())};
            EXPECT_TRUE(key.exists());
            // The order is compared too, since it decides which file's value counts.
            EXPECT_EQ(key.location().files, read);
            EXPECT_TRUE(key.location().skipped.isEmpty()) << key.location().skipped.join("; ").toStdString();
            // The first machine folder's path is given even where the case puts no drop-ins there,
            // so it names a place and does not say that the folder exists.
            EXPECT_EQ(key.location().dropInFolder.toStdString(), dir.file("machine1") + "/Velto/lumaportal-installer.conf.d");
            // The fallback text tells a value that is not set from an empty one. A commented line
            // counts as not set: with the template over the former file, DEFAULT_UI stays MINI.
            EXPECT_EQ(key.value("DEFAULT_UI", "<missing>").toString().toStdString(), c.defaultUi);
            EXPECT_EQ(key.value("WiFiService", "<missing>").toString().toStdString(), c.wifi);
            EXPECT_EQ(key.contains("WiFiService"), std::string(c.wifi) != "<missing>");
            // The list of names has to cover the files together, so a value set only in an earlier
            // file is listed as well.
            for (const char* name : {"DEFAULT_UI", "WiFiService"})
                EXPECT_EQ(key.valueNames().contains(name), key.contains(name)) << name;
            EXPECT_FALSE(key.setValue("DEFAULT_UI", "MINI"));
        }
    }
    // None of them: the key does not exist; its files would be the drop-ins and the new name.
    testsupport::TempDir empty;
    m_env.set("XDG_CONFIG_DIRS", empty.file("machine1"));
    RegistryKey none(Hive::LocalMachine, "Software\\Velto\\Lumaportal Installer");
    EXPECT_FALSE(none.exists());
    // Only files that exist are listed, whereas filePath below still names the place where the
    // first name would be.
    EXPECT_TRUE(none.location().files.isEmpty());
    EXPECT_EQ(none.location().filePath.toStdString(), empty.file("machine1") + "/" + kNew);
    // Only the installer key's machine files have these names: its package part and the user hive's
    // key of the same name keep "<App>.conf", and no other key has drop-ins.
    EXPECT_TRUE(locate(Hive::Package, "Software\\Velto\\Lumaportal Installer").filePath.endsWith("/Velto/Lumaportal Installer.conf"));
    // The drop-in folder is filled in for the machine hive alone, so the same organisation and
    // application give none here.
    EXPECT_TRUE(locate(Hive::Package, "Software\\Velto\\Lumaportal Installer").dropInFolder.isEmpty());
    EXPECT_TRUE(locate(Hive::CurrentUser, "Software\\Velto\\Lumaportal Installer").filePath.endsWith("/Velto/Lumaportal Installer.conf"));
    EXPECT_TRUE(locate(Hive::LocalMachine, "Software\\Velto\\Lumaportal Client").dropInFolder.isEmpty());
}

TEST_F(RegistryTest, PackagePartIsReadOnlyInTheDataFolders)
{
    // The relative entry has to be dropped, as it would otherwise depend on the folder the process
    // runs in. That leaves data1 and data2.
    m_env.set("XDG_DATA_DIRS", m_dir.file("data1") + ":relative:" + m_dir.file("data2"));
    // A machine file of the same name and with the same value, so that a package key looking in
    // the wrong roots would be noticed.
    machineFile("machine1", "Velto/Lumaportal Installer.conf", "[General]\nMSIInstallationVersion=1.0\n");
    RegistryKey none(Hive::Package, "Software\\Velto\\Lumaportal Installer");
    EXPECT_FALSE(none.exists());
    EXPECT_FALSE(none.contains("MSIInstallationVersion")); // the machine file is not the package's part

    const std::string second = machineFile("data2", "Velto/Lumaportal Installer.conf", "[General]\nMSIInstallationVersion=2.0\n");
    RegistryKey key(Hive::Package, "Software\\Velto\\Lumaportal Installer");
    // data1 holds no such file, so the search ends at data2, as it does for machine folders.
    EXPECT_EQ(key.location().filePath.toStdString(), second);
    EXPECT_TRUE(key.location().readOnly);
    EXPECT_EQ(key.value("MSIInstallationVersion").toString(), "2.0");
    EXPECT_FALSE(key.setValue("MSIInstallationVersion", "3.0"));
    EXPECT_FALSE(key.sync());

    // Unset: /usr/share, as the XDG base directories give it.
    m_env.unset("XDG_DATA_DIRS");
    EXPECT_EQ(packageDataRoots(), QStringList{"/usr/share"});
    // With one root and one possible name the path is the same whether or not this machine has the
    // file.
    EXPECT_EQ(locate(Hive::Package, "Software\\Velto\\Lumaportal Installer").filePath.toStdString(),
              "/usr/share/Velto/Lumaportal Installer.conf");
}

TEST_F(RegistryTest, OrganisationSubKeysAreConfFiles)
{
    // The key is a temporary and sync is not called, so the listing below relies on the value
    // being in its file once the key is destroyed.
    RegistryKey(Hive::CurrentUser, "Software\\Velto\\Lumaportal Client").setValue("a", 1);
    RegistryKey(Hive::CurrentUser, "Software\\Velto\\Lumaportal Installer").setValue("b", 2);
    // A file without the .conf ending in the same folder, which must not show up as a key.
    testsupport::writeFile(m_dir.file("user") + "/Velto/notes.txt", "x");
    // The names come without .conf, and their order is part of the comparison.
    EXPECT_EQ(organisationSubKeys(Hive::CurrentUser, "Velto"),
              QStringList({"Lumaportal Client", "Lumaportal Installer"}));
    // As an organisation, ".." would lead out of the user's settings folder, so it gives an empty
    // list.
    EXPECT_TRUE(organisationSubKeys(Hive::CurrentUser, "..").isEmpty());
}
