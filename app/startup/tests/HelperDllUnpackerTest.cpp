#include "startup/HelperDllUnpacker.h"

#include <testsupport/LogCapture.h>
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

// A temporary folder where no folder can be made: one that does not exist, a file in its place.
TEST(HelperDllUnpacker, AFolderThatCannotBeMadeIsPassedOver)
{
    Resources resources;
    testsupport::TempDir tmp;
    testsupport::writeFile(tmp.file("plain-file"), "x");
    const struct {
        const char* name;
        std::string folder;
    } cases[] = {{"missing", tmp.file("missing")}, {"a file", tmp.file("plain-file")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = QDir::currentPath();
        HelperLibraryEnvironment environment;
        environment.resourceFolder = QString::fromStdString(resources.dir.path());
        environment.temporaryFolder = QString::fromStdString(c.folder);
        environment.sleep = [](int) {};
        testsupport::LogCapture::instance().clear();
        // The real loader: the copies never landed, so the library is refused and names itself.
        QString error;
        EXPECT_FALSE(HelperDllUnpacker(false, QString(), error, false, environment));
        EXPECT_EQ(error, "Could not load libx264.so.");
        EXPECT_EQ(testsupport::LogCapture::instance().count("Could not create the helper folder"), 1);
        EXPECT_EQ(testsupport::LogCapture::instance().count("Could not load libx264.so (attempt 5)."), 1);
        // A loader that takes the names goes on: the folder alone never ends the start.
        std::vector<QString> asked;
        environment.load = [&](const QString& path, QString&) -> void* {
            asked.push_back(path);
            static int token;
            return &token;
        };
        environment.unload = [](void*) { return 0; };
        error.clear();
        EXPECT_TRUE(HelperDllUnpacker(false, QString(), error, false, environment)) << error.toStdString();
        ASSERT_EQ(asked.size(), 1u); // soxr's copy failed too: it is left out, without an error
        EXPECT_TRUE(asked[0].endsWith("/libx264.so"));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_TRUE(releaseHelperDlls(false, environment));
        QDir::setCurrent(before);
    }
}

// A temporary folder mounted noexec: its files cannot be mapped executable. The build from source
// fails there with the library's name; the package's road never asks the folder.
TEST(HelperDllUnpacker, ANoexecTemporaryFolderStopsOnlyTheResourcesRoad)
{
    Resources resources;
    testsupport::TempDir tmp;
    const QString base = QString::fromStdString(tmp.path());
    std::vector<QString> asked;
    const auto noexecLoad = [&](const QString& path, QString& error) -> void* {
        asked.push_back(path);
        if (path.startsWith(base + "/")) {
            error = path + ": failed to map segment from shared object";
            return nullptr;
        }
        static int token;
        return &token;
    };
    const struct {
        HelperLibrarySource source;
        bool ok;
        const char* error;
        std::vector<QString> asked;
    } cases[] = {
        {HelperLibrarySource::Resources, false, "Could not load libx264.so.", std::vector<QString>(5, "libx264.so")},
        {HelperLibrarySource::SystemLibraryPath, true, "", {"libx264.so.164", "libsoxr.so.0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.source));
        const QString before = QDir::currentPath();
        HelperLibraryEnvironment environment;
        environment.source = c.source;
        environment.resourceFolder = QString::fromStdString(resources.dir.path());
        environment.temporaryFolder = base;
        environment.load = noexecLoad;
        environment.unload = [](void*) { return 0; };
        environment.sleep = [](int) {};
        asked.clear();
        QString error;
        EXPECT_EQ(HelperDllUnpacker(false, QString(), error, false, environment), c.ok);
        EXPECT_EQ(error.toStdString(), c.error);
        std::vector<QString> names;
        for (const QString& path : asked)
            names.push_back(QFileInfo(path).fileName());
        EXPECT_EQ(names, c.asked);
        EXPECT_TRUE(releaseHelperDlls(false, environment));
        QDir::setCurrent(before);
    }
}

// The package's road with the real loader: Debian's own files from the system's library path,
// nothing written into the temporary folder, the current folder left alone.
TEST(HelperDllUnpacker, SystemRoadLoadsTheDistributionsLibrariesAndWritesNothing)
{
    testsupport::TempDir tmp;
    HelperLibraryEnvironment environment;
    environment.source = HelperLibrarySource::SystemLibraryPath;
    environment.temporaryFolder = QString::fromStdString(tmp.path());
    environment.resourceFolder = QString::fromStdString(tmp.file("no-resources"));
    testsupport::LogCapture::instance().clear();
    const QString before = QDir::currentPath();
    QString error;
    ASSERT_TRUE(HelperDllUnpacker(true, QString::fromStdString(tmp.file("logs/client.log")), error, false, environment))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(QDir(environment.temporaryFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(helperlibraries::loadedFrom("libx264.so"), "libx264.so.164");
    EXPECT_EQ(helperlibraries::loadedFrom("libsoxr.so"), "libsoxr.so.0");
    EXPECT_NE(helperlibraries::handle("libsoxr.so"), nullptr);
    const std::string maps = testsupport::readFile("/proc/self/maps");
    EXPECT_NE(maps.find("/libx264.so.164"), std::string::npos);
    EXPECT_EQ(maps.find(tmp.path()), std::string::npos);
    EXPECT_EQ(testsupport::LogCapture::instance().count("[HelperDllUnpacker] Helper libraries from the system's library "
                                                        "path: libx264.so.164 and libsoxr.so.0 (no per-run folder)."),
              1);
    EXPECT_TRUE(releaseHelperDlls(true, environment));
    EXPECT_EQ(helperlibraries::handle("libx264.so"), nullptr);

    // A system without the library: 5 attempts, then the soname the user reads.
    environment.load = [](const QString& path, QString& error) -> void* {
        error = path + ": cannot open shared object file: No such file or directory";
        return nullptr;
    };
    int pauses = 0;
    environment.sleep = [&](int) { ++pauses; };
    EXPECT_FALSE(HelperDllUnpacker(false, QString(), error, false, environment));
    EXPECT_EQ(error, "Could not load libx264.so.164.");
    EXPECT_EQ(pauses, 4);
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
