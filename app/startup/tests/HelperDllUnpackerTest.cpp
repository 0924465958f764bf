#include "startup/HelperDllUnpacker.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void setAge(const std::string& path, qint64 ageMs)
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    const qint64 then = nowMs - ageMs;
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = then / 1000;
    times[0].tv_nsec = times[1].tv_nsec = (then % 1000) * 1000000;
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Resources of the real program: Debian's helper libraries under the resource names.
struct Resources {
    Resources()
    {
        QFile::copy("/usr/lib/x86_64-linux-gnu/libx264.so.164", QString::fromStdString(dir.file("libx264.so")));
        QFile::copy("/usr/lib/x86_64-linux-gnu/libsoxr.so.0", QString::fromStdString(dir.file("libsoxr.so")));
    }
    testsupport::TempDir dir;
};

} // namespace

TEST(HelperDllUnpacker, LoadsFromAFreshPrivateFolderAndReleases)
{
    Resources resources;
    testsupport::TempDir tmp;
    HelperLibraryEnvironment environment;
    environment.resourceFolder = QString::fromStdString(resources.dir.path());
    environment.temporaryFolder = QString::fromStdString(tmp.path());
    QString error;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(HelperDllUnpacker(false, QString(), error, false, environment)) << error.toStdString();
    const QString folder = helperlibraries::runFolder();
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("lumaportal_"));
    struct stat info {};
    ASSERT_EQ(::lstat(folder.toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NE(helperlibraries::handle("libx264.so"), nullptr);
    EXPECT_NE(helperlibraries::handle("libsoxr.so"), nullptr);
    const std::string maps = testsupport::readFile("/proc/self/maps");
    EXPECT_NE(maps.find(folder.toStdString() + "/libx264.so"), std::string::npos);
    EXPECT_EQ(testsupport::readFile(folder.toStdString() + "/libx264.so"),
              testsupport::readFile("/usr/lib/x86_64-linux-gnu/libx264.so.164"));
    EXPECT_TRUE(error.isEmpty());

    EXPECT_TRUE(releaseHelperDlls(false, environment));
    EXPECT_EQ(helperlibraries::handle("libx264.so"), nullptr);
    QDir::setCurrent(before);
}

TEST(HelperDllUnpacker, RetriesThenFailsWithTheLibraryName)
{
    Resources resources;
    testsupport::TempDir tmp;
    HelperLibraryEnvironment environment;
    environment.resourceFolder = QString::fromStdString(resources.dir.path());
    environment.temporaryFolder = QString::fromStdString(tmp.path());
    std::vector<int> pauses;
    environment.sleep = [&](int ms) { pauses.push_back(ms); };
    int calls = 0;
    environment.load = [&](const QString& path, QString& error) -> void* {
        ++calls;
        if (calls < 3) {
            error = "busy";
            return nullptr;
        }
        static int token;
        return path.endsWith("libsoxr.so") ? nullptr : &token;
    };
    QString error;
    const QString before = QDir::currentPath();
    EXPECT_FALSE(HelperDllUnpacker(false, QString(), error, false, environment));
    EXPECT_EQ(calls, 3 + 5); // x264 at the third attempt, soxr never
    EXPECT_EQ(pauses, std::vector<int>(2 + 4, 500)); // no pause after the last attempt
    EXPECT_EQ(error, "Could not load libsoxr.so.");

    // A damaged library: the real loader refuses it.
    testsupport::writeFile(resources.dir.file("libx264.so"), "not an ELF file");
    HelperLibraryEnvironment damaged;
    damaged.resourceFolder = environment.resourceFolder;
    damaged.temporaryFolder = environment.temporaryFolder;
    damaged.sleep = [](int) {};
    error.clear();
    EXPECT_FALSE(HelperDllUnpacker(false, QString(), error, false, damaged));
    EXPECT_EQ(error, "Could not load libx264.so.");
    QDir::setCurrent(before);
}

TEST(HelperDllUnpacker, SweepsOnlyThisUsersStaleRealFolders)
{
    testsupport::TempDir tmp;
    const QString base = QString::fromStdString(tmp.path());
    auto make = [&](const std::string& name, qint64 ageMs) {
        ::mkdir(tmp.file(name).c_str(), 0700);
        testsupport::writeFile(tmp.file(name + "/engine.LOG"), "log");
        testsupport::writeFile(tmp.file(name + "/libx264.so"), "lib");
        setAge(tmp.file(name), ageMs);
    };
    make("lumaportal_1", 60000 - 500); // young enough
    make("lumaportal_2", 60001 + 500);
    make("lumaportal_3", 120000);
    testsupport::TempDir outside;
    testsupport::writeFile(outside.file("keep.txt"), "x");
    ::symlink(outside.path().c_str(), tmp.file("lumaportal_link").c_str());
    setAge(tmp.file("lumaportal_link"), 120000);
    make("lumaportal_other", 120000);
    const bool root = ::getuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(tmp.file("lumaportal_other").c_str(), 65534, 65534), 0);
        setAge(tmp.file("lumaportal_other"), 120000);
    }

    // With file logging on, stale folders keep their ".log" files (any case) and themselves.
    helperlibraries::removeStaleHelperFolders(base, false);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(tmp.file("lumaportal_3/engine.LOG"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(tmp.file("lumaportal_3/libx264.so"))));

    setAge(tmp.file("lumaportal_2"), 60001 + 500); // the first sweep touched both folders
    setAge(tmp.file("lumaportal_3"), 120000);
    helperlibraries::removeStaleHelperFolders(base, true);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(tmp.file("lumaportal_1"))));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(tmp.file("lumaportal_2"))));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(tmp.file("lumaportal_3"))));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(tmp.file("lumaportal_link"))).isSymLink());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(outside.file("keep.txt"))));
    if (root) {
        EXPECT_TRUE(QFile::exists(QString::fromStdString(tmp.file("lumaportal_other/libx264.so"))));
    }
}

TEST(HelperDllUnpacker, FolderNameIsTheStringHashOfAUuid)
{
    const QString name = helperlibraries::newRunFolderName();
    ASSERT_TRUE(name.startsWith("lumaportal_"));
    bool ok = false;
    name.mid(11).toUInt(&ok);
    EXPECT_TRUE(ok);
}
