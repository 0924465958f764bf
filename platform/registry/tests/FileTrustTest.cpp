#include "registry/RegistryKey.h"

#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace registry;

namespace {

const char* const kKey = "HKEY_LOCAL_MACHINE\\Software\\Velto\\Lumaportal Installer";
const uid_t kOtherUser = 4242;

// ::stat, with the owner given for the paths below each prefix: tests do not run as root and cannot
// make a file another user owns.
FileTrust::Stat statOwnedBy(std::vector<std::string> prefixes, uid_t owner)
{
    return [prefixes, owner](const QString& path, FileFacts& facts) {
        if (!FileTrust::systemStat(path, facts))
            return false;
        for (const std::string& prefix : prefixes) {
            if (path.toStdString().rfind(prefix, 0) == 0)
                facts.owner = owner;
        }
        return true;
    };
}

std::string canonical(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
}

// A machine folder with the company's own drop-in, whose values must count whatever lies beside it.
struct Rig {
    explicit Rig(testsupport::ScopedEnv& env)
    {
        env.set("XDG_CONFIG_DIRS", dir.file("machine"));
        env.set("XDG_CONFIG_HOME", dir.file("user"));
        env.set("HOME", dir.file("home"));
        for (const std::string& folder : {dropIns(), dir.file("home"), dir.file("elsewhere")})
            QDir().mkpath(QString::fromStdString(folder));
        testsupport::writeFile(company(), "[General]\nRestAccessSalt=company\nDEFAULT_UI=LARGE\n");
    }
    std::string dropIns() const { return dir.file("machine") + "/Velto/lumaportal-installer.conf.d"; }
    std::string company() const { return dropIns() + "/50-company.conf"; }
    std::string other() const { return dropIns() + "/60-other.conf"; }
    testsupport::TempDir dir;
};

class FileTrustTest : public ::testing::Test {
protected:
    // The files the test makes get 644 and their folders 755 on any machine.
    void SetUp() override { m_umask = ::umask(022); }
    void TearDown() override { ::umask(m_umask); }
    testsupport::ScopedEnv m_env;
    mode_t m_umask = 022;
};

} // namespace

// A drop-in beside the company's that others than the trusted owner could write, by its mode, its
// owner, its folder or where its link leads, or that is too large to read, is skipped and named
// with the reason; the company's values count. One that passes counts over the company's.
TEST_F(FileTrustTest, DropInsOthersCouldWriteAreSkippedWithTheReason)
{
    const std::string userValues = "[General]\nRestAccessSalt=user\n";
    struct Case {
        const char* what;
        std::function<void(Rig&)> make; // makes 60-other.conf
        std::vector<std::string> others; // the paths (below the rig's folder) another user owns
        std::string why;                 // "" where 60-other.conf counts; "{target}", "{home}",
                                         // "{elsewhere}" and "{me}" as the rig resolves them
        const char* salt;                // RestAccessSalt as read
    };
    const auto write = [userValues](const std::string& path, mode_t mode) {
        testsupport::writeFile(path, userValues);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    };
    const auto link = [](const std::string& target, const std::string& path) {
        ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    };
    const Case cases[] = {
        {"mode 0666", [&](Rig& t) { write(t.other(), 0666); }, {}, "it is writable by others (mode 0666)", "company"},
        {"mode 0664", [&](Rig& t) { write(t.other(), 0664); }, {}, "it is writable by its group (mode 0664)", "company"},
        {"another user's file", [&](Rig& t) { write(t.other(), 0644); }, {"machine/Velto/lumaportal-installer.conf.d/60-other.conf"},
         "it is owned by uid 4242, not by {me}", "company"},
        {"a link to a user's file in the user's home",
         [&](Rig& t) {
             write(t.dir.file("home") + "/mine.conf", 0644);
             link(t.dir.file("home") + "/mine.conf", t.other());
         },
         {"home"}, "a link to \"{target}\": the folder \"{home}\" is owned by uid 4242, not by {me}", "company"},
        {"a link to a user's file in a folder of the trusted owner",
         [&](Rig& t) {
             write(t.dir.file("elsewhere") + "/user.conf", 0644);
             link(t.dir.file("elsewhere") + "/user.conf", t.other());
         },
         {"elsewhere/user.conf"}, "a link to \"{target}\": the target is owned by uid 4242, not by {me}", "company"},
        {"a link into a folder everyone may write",
         [&](Rig& t) {
             write(t.dir.file("elsewhere") + "/shared.conf", 0644);
             ASSERT_EQ(::chmod(t.dir.file("elsewhere").c_str(), 01777), 0);
             link(t.dir.file("elsewhere") + "/shared.conf", t.other());
         },
         {}, "a link to \"{target}\": the folder \"{elsewhere}\" is writable by others (mode 1777)", "company"},
        // The link on the way lies where a user may point it elsewhere, at any time after the check.
        {"a link to a user's link to a file of the trusted owner",
         [&](Rig& t) {
             write(t.dir.file("elsewhere") + "/site.conf", 0644);
             link(t.dir.file("elsewhere") + "/site.conf", t.dir.file("home") + "/hop.conf");
             link(t.dir.file("home") + "/hop.conf", t.other());
         },
         {"home"}, "a link to \"{target}\": the folder \"{home}\" is owned by uid 4242, not by {me}", "company"},
        {"a link through a user's link to a folder of the trusted owner",
         [&](Rig& t) {
             write(t.dir.file("elsewhere") + "/site.conf", 0644);
             link(t.dir.file("elsewhere"), t.dir.file("home") + "/pub");
             link(t.dir.file("home") + "/pub/site.conf", t.other());
         },
         {"home"}, "a link to \"{target}\": the folder \"{home}\" is owned by uid 4242, not by {me}", "company"},
        {"a link that leads nowhere", [&](Rig& t) { link(t.dir.file("elsewhere") + "/gone.conf", t.other()); }, {},
         "a link to \"{target}\": no such file", "company"},
        {"a named pipe", [](Rig& t) { ASSERT_EQ(::mkfifo(t.other().c_str(), 0644), 0); }, {}, "not a regular file", "company"},
        // Sparse: 200 MB on the size's word alone, nothing of it read.
        {"a 200 MB file",
         [&](Rig& t) {
             write(t.other(), 0644);
             ASSERT_EQ(::truncate(t.other().c_str(), 200 * 1000 * 1000), 0);
         },
         {}, "190.7 MiB, above the 1.0 MiB a settings file may hold", "company"},
        {"a file of 1 MiB and one byte",
         [&](Rig& t) {
             write(t.other(), 0644);
             ASSERT_EQ(::truncate(t.other().c_str(), FileTrust::kMaxBytes + 1), 0);
         },
         {}, "1.0 MiB, above the 1.0 MiB a settings file may hold", "company"},
        // What passes counts over the company's, as any later drop-in.
        {"a file of 1 MiB exactly",
         [&](Rig& t) { testsupport::writeFile(t.other(), userValues + std::string(FileTrust::kMaxBytes - userValues.size() - 1, ';') + "\n"); },
         {}, "", "user"},
        {"a link to a file of the trusted owner elsewhere",
         [&](Rig& t) {
             write(t.dir.file("elsewhere") + "/site.conf", 0644);
             link(t.dir.file("elsewhere") + "/site.conf", t.other());
         },
         {}, "", "user"},
        {"mode 0600, readable by its owner alone", [&](Rig& t) { write(t.other(), 0600); }, {}, "", "user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(m_env);
        c.make(rig);
        std::vector<std::string> others;
        for (const std::string& path : c.others)
            others.push_back(canonical(rig.dir.file(path)));
        // The user the test runs as stands in for root; another user owns what the case says.
        const FileTrust trust(::getuid(), statOwnedBy(others, kOtherUser));
        RegistryKey key(kKey, View::Default, trust);
        const QString company = QString::fromStdString(rig.company());
        const QString other = QString::fromStdString(rig.other());
        QString why = QString::fromStdString(c.why);
        why.replace("{target}", QFileInfo(other).symLinkTarget())
            .replace("{home}", QString::fromStdString(canonical(rig.dir.file("home"))))
            .replace("{elsewhere}", QString::fromStdString(canonical(rig.dir.file("elsewhere"))))
            .replace("{me}", ::getuid() == 0 ? QStringLiteral("root") : QStringLiteral("uid %1").arg(::getuid()));
        if (why.isEmpty()) {
            EXPECT_EQ(key.location().files.join("; ").toStdString(), (company + "; " + other).toStdString());
            EXPECT_TRUE(key.location().skipped.isEmpty()) << key.location().skipped.join("; ").toStdString();
        } else {
            EXPECT_EQ(key.location().files.join("; ").toStdString(), company.toStdString());
            EXPECT_EQ(key.location().skipped.join("; ").toStdString(), ("\"" + other + "\" (" + why + ")").toStdString());
        }
        EXPECT_EQ(key.value("RestAccessSalt").toString().toStdString(), c.salt);
        EXPECT_EQ(key.value("DEFAULT_UI").toString(), "LARGE");
    }
}

// Where the drop-in folder itself may be written by others, none of its files counts; the earlier
// packages' file beside it is read as before.
TEST_F(FileTrustTest, AFolderOthersMayWriteCountsForNothing)
{
    Rig rig(m_env);
    const std::string earlier = rig.dir.file("machine") + "/Velto/lumaportal-installer.conf";
    testsupport::writeFile(earlier, "[General]\nWiFiService=off\n");
    ASSERT_EQ(::chmod(rig.dropIns().c_str(), 0777), 0);
    RegistryKey key(kKey, View::Default, FileTrust(::getuid()));
    EXPECT_EQ(key.location().files, QStringList{QString::fromStdString(earlier)});
    EXPECT_EQ(key.location().skipped, QStringList{QString::fromStdString("\"" + rig.company() + "\" (the folder \"" +
                                                                         canonical(rig.dropIns()) + "\" is writable by others (mode 0777))")});
    EXPECT_FALSE(key.contains("RestAccessSalt"));
    EXPECT_EQ(key.value("WiFiService").toString(), "off");
}

// The default trusts root alone: the test's stat says who owns the files.
TEST_F(FileTrustTest, TheDefaultOwnerIsRoot)
{
    Rig rig(m_env);
    const QString company = QString::fromStdString(rig.company());
    EXPECT_EQ(FileTrust(0, statOwnedBy({"/"}, 0)).refusal(company), "");
    EXPECT_EQ(FileTrust(0, statOwnedBy({"/"}, 1000)).refusal(company).toStdString(),
              "the folder \"" + canonical(rig.dropIns()) + "\" is owned by uid 1000, not by root");
    const FileTrust fileOfAUser(0, [](const QString& path, FileFacts& facts) {
        return statOwnedBy({"/"}, 0)(path, facts) && (facts.owner = facts.regular ? 1000 : 0, true);
    });
    EXPECT_EQ(fileOfAUser.refusal(company), "it is owned by uid 1000, not by root");
    if (::getuid() != 0)
        EXPECT_FALSE(FileTrust().refusal(company).isEmpty()) << "a file of uid " << ::getuid() << " passed as root's";
}

// The user's own folder stays the user's: its files are read and written whoever the trust takes
// for the machine's owner, also with a mode others could write.
TEST_F(FileTrustTest, TheUsersOwnFolderIsNotJudged)
{
    Rig rig(m_env);
    const FileTrust nobody(kOtherUser, statOwnedBy({"/"}, 0));
    {
        RegistryKey key(Hive::CurrentUser, "Software\\Velto\\Lumaportal Client", View::Default, nobody);
        EXPECT_TRUE(key.setValue("DEFAULT_UI", "MINI"));
        EXPECT_TRUE(key.sync());
    }
    const std::string file = rig.dir.file("user") + "/Velto/Lumaportal Client.conf";
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    RegistryKey key(Hive::CurrentUser, "Software\\Velto\\Lumaportal Client", View::Default, nobody);
    EXPECT_EQ(key.value("DEFAULT_UI").toString(), "MINI");
    EXPECT_TRUE(key.location().skipped.isEmpty());
}
