/*
 * Brings the helper libraries into the process and takes them out again. A start first sweeps old
 * run folders, then either loads the system's copies by soname or unpacks the resources into a new
 * private folder and loads them from there by absolute path. Both roads end in loadAll(), which
 * records each handle in a map shared by the whole file; the release at the end looks the handles
 * up there, closes them and sweeps the folders again. The map and the run folder name are static
 * and unlocked, so calls belong on one thread.
 */
#include "startup/HelperDllUnpacker.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QPair>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A null handle means not loaded; looking up a name the map lacks gives just such an entry.
struct LoadedLibrary {
    void* handle = nullptr;
    QString from; // the path or soname dlopen was given
};

QMap<QString, LoadedLibrary>& loadedLibraries()
{
    static QMap<QString, LoadedLibrary> libraries; // GUI thread only, by resource name ("libx264.so")
    return libraries;
}

// The distribution's own copies of the resources' libraries, by soname (the package's road).
const QMap<QString, QString>& systemSonames()
{
    static const QMap<QString, QString> sonames{{QStringLiteral("libx264.so"), QStringLiteral("libx264.so.164")},
                                                {QStringLiteral("libsoxr.so"), QStringLiteral("libsoxr.so.0")}};
    return sonames;
}

// Empty until a run folder has been made. The road through the system's libraries does not set it.
QString& currentRunFolder()
{
    static QString folder;
    return folder;
}

QString temporaryFolderOf(const HelperLibraryEnvironment& environment)
{
    return environment.temporaryFolder.isEmpty() ? QDir::tempPath() : environment.temporaryFolder;
}

// Uses lstat, so a symbolic link is reported as a link and not as the folder or file it points to.
// The sweeps depend on this to stay inside their own folders.
bool lstatPath(const QString& path, struct stat& info)
{
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool copyResourceToFile(const QString& resourcePath, const QString& targetPath)
{
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly)) {
        LOL_ERROR << "Can't open the resource to read.";
        return false;
    }
    const QByteArray data = resource.readAll();
    // An empty resource is only noted: an empty file is written and the answer is true, so the
    // trouble shows when the library is loaded.
    if (data.isEmpty())
        LOL_DEBUG << "Data is empty in resource file.";
    QFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LOL_ERROR << "Can't open the resouce file to write.";
        return false;
    }
    // A short write, as on a full disk, counts as failure, although the partial file stays behind.
    if (target.write(data) != data.size()) {
        LOL_ERROR << "Couldn't write into the resource file.";
        return false;
    }
    target.flush();
    target.close();
    return true;
}

bool copyFileIfExists(const QString& sourcePath, const QString& targetPath)
{
    return QFile::exists(sourcePath) && QFile::copy(sourcePath, targetPath);
}

void createEmptyFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}

// Gives the run folder's log a second name in the log folder, so what the library writes can be
// read there and outlives the removal of the run folder. Failures are only logged; a hard link
// cannot, for example, cross file systems.
void replaceWithHardLink(const QString& existingPath, const QString& linkPath)
{
    struct stat info {};
    if (lstatPath(linkPath, info)) {
        // link() refuses a name that exists, so the old one has to go first. Its previous content
        // is lost unless another link still holds it.
        if (::unlink(QFile::encodeName(linkPath).constData()) == 0)
            LOL_DEBUG << "Removed existing link " << linkPath;
        else
            LOL_DEBUG << "Could not remove existing link " << linkPath;
    }
    if (::link(QFile::encodeName(existingPath).constData(), QFile::encodeName(linkPath).constData()) == 0)
        LOL_DEBUG << "Created hard link.";
    else
        LOL_DEBUG << "Could not create hard link.";
}

void setDllAndCurrentDirectory(const QString& path)
{
    LOL_DEBUG << "Setting DLL dir."; // libraries are loaded by absolute path: no search folder to set
    LOL_DEBUG << "Setting current dir.";
    if (!QDir::setCurrent(path))
        LOL_ERROR << "Could not set current dir.";
}

void* defaultLoad(const QString& path, QString& error)
{
    // RTLD_NOW makes a library with unresolved symbols fail here instead of at a later call.
    // RTLD_LOCAL keeps its symbols out of the global scope, so they are reached through the
    // handle. A name without a slash is looked up on the system's library path, which is how the
    // sonames work.
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror() clears its message when read, so it is called once and the result kept.
        const char* text = ::dlerror();
        error = QString::fromLocal8Bit(text ? text : "unknown error");
    }
    return handle;
}

// Makes the per-run folder: a new name is drawn while the name exists; any other failure stops
// (`folder` then names the folder that could not be made).
bool makeRunFolder(const QString& base, QString& folder, QString& failure)
{
    for (int draw = 0; draw < 32; ++draw) {
        folder = QDir(base).filePath(helperlibraries::newRunFolderName());
        // mkdir both tests and takes the name in one step, so two starts cannot end up with the
        // same folder. Mode 0700 closes it to other users.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
            return true;
        if (errno != EEXIST) {
            failure = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    failure = QStringLiteral("no free folder name");
    return false;
}

// True only when the library was loaded and is now closed. Names that were never loaded are normal
// here, because the caller goes through a fixed list.
bool unloadDll(const QString& moduleName, const HelperLibraryEnvironment& environment)
{
    LOL_DEBUG << "Unloading dll " << moduleName << ".";
    const QString fileName = moduleName + QStringLiteral(".so");
    void* handle = loadedLibraries().value(fileName).handle;
    if (!handle) {
        LOL_DEBUG << " -> dll " << moduleName << " is not loaded.";
        return false;
    }
    // A refused unload leaves the entry in the map, so a later release can try the handle again.
    if ((environment.unload ? environment.unload(handle) : ::dlclose(handle)) != 0) {
        LOL_WARNING << " -> dll " << moduleName << " is not yet unloaded.";
        return false;
    }
    loadedLibraries().remove(fileName);
    LOL_DEBUG << " -> dll " << moduleName << " is unloaded.";
    return true;
}

} // namespace

namespace helperlibraries {

void* handle(const QString& fileName) { return loadedLibraries().value(fileName).handle; }

QString loadedFrom(const QString& fileName) { return loadedLibraries().value(fileName).from; }

QString runFolder() { return currentRunFolder(); }

// Hashes a fresh UUID into a 32-bit number, which wraps on overflow. A text beginning "{a" gives
// 123, then 31 * 123 + 97 = 3910, and so on. The prefix has to match the pattern in
// removeStaleHelperFolders(), or old folders would never be found.
QString newRunFolderName()
{
    const QString text = QUuid::createUuid().toString(QUuid::WithBraces).toLower();
    quint32 hash = 0;
    for (const QChar c : text)
        hash = 31 * hash + c.unicode();
    return QStringLiteral("lumaportal_%1").arg(hash);
}

// With removeEverything false, files ending in .log survive, and so do the folders themselves: a
// folder with libx264.so and HookKit.log keeps the log, and the answer is true. With it true, the
// answer tells whether the folder itself is gone.
bool removeFolderRecursively(const QString& path, bool removeEverything)
{
    struct stat info {};
    if (!lstatPath(path, info) || !S_ISDIR(info.st_mode))
        return false;
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return false;
    // Names are collected first and deleted after the listing is closed, so the listing is not
    // changed while it is read and no directory stays open during the recursion.
    QStringList folders, files;
    while (dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString full = path + QLatin1Char('/') + name;
        struct stat entryInfo {};
        if (!lstatPath(full, entryInfo))
            continue;
        (S_ISDIR(entryInfo.st_mode) ? folders : files) << full; // links count as files: never followed
    }
    ::closedir(dir);
    for (const QString& folder : qAsConst(folders)) {
        if (removeFolderRecursively(folder, removeEverything))
            LOL_DEBUG << "Recursively removed folder " << folder;
        else
            LOL_DEBUG << "Could not recursively remove folder " << folder;
    }
    for (const QString& file : qAsConst(files)) {
        if (!removeEverything && QFileInfo(file).suffix().compare(QLatin1String("log"), Qt::CaseInsensitive) == 0)
            continue;
        if (::unlink(QFile::encodeName(file).constData()) == 0)
            LOL_DEBUG << "Removed file " << file;
        else
            LOL_DEBUG << "Could not remove file " << file;
    }
    if (!removeEverything)
        return true;
    // rmdir takes only an empty folder, so anything that could not be removed above makes this
    // fail.
    if (::rmdir(QFile::encodeName(path).constData()) == 0) {
        LOL_DEBUG << "Removed top folder.";
        return true;
    }
    LOL_DEBUG << "Could not remove top folder";
    return false;
}

// Sweeps run folders directly under the temporary folder. The answer is true even if some could
// not be removed; those are left for the next sweep.
bool removeStaleHelperFolders(const QString& temporaryFolder, bool removeEverything)
{
    const QStringList names =
        QDir(temporaryFolder).entryList({QStringLiteral("lumaportal_*")}, QDir::Dirs | QDir::Files | QDir::System |
                                                                               QDir::Hidden | QDir::NoDotAndDotDot,
                                        QDir::Unsorted);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const QString& name : names) {
        const QString path = QDir(temporaryFolder).filePath(name);
        struct stat info {};
        if (!lstatPath(path, info) || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
            continue; // links, files and other users' folders are not ours to remove
        // Seconds and nanoseconds are brought to milliseconds to match `now`: 5 s and 250000000 ns
        // give 5250.
        const qint64 modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
        // Folders changed within the last minute are left, so one that another start is just
        // filling is not pulled away. At 45000 ms a folder stays, at 61000 ms it goes; a time in
        // the future gives a negative age and stays too.
        if (now - modified <= 60000)
            continue;
        removeFolderRecursively(path, removeEverything);
        LOL_DEBUG << "Temp folder deleted.";
    }
    return true;
}

} // namespace helperlibraries

namespace {

// Loads each library of the list (resource name -> what dlopen is given) in order, up to
// `attempts` times each; the first one refused every time fails the step with its name.
bool loadAll(const QList<QPair<QString, QString>>& loadList, const HelperLibraryEnvironment& environment,
             QString& errorText)
{
    const auto load = environment.load ? environment.load : defaultLoad;
    // The default pause blocks the calling thread.
    const auto sleep = environment.sleep ? environment.sleep : [](int ms) { QThread::msleep(ulong(ms)); };
    for (const auto& entry : loadList) {
        const QString& name = entry.first;
        const QString shown = QFileInfo(entry.second).fileName(); // the file name the user reads
        // The limit is tested after a try, so each library gets at least one. With 5 attempts
        // there are 4 pauses, none after the last refusal.
        for (int attempt = 1;; ++attempt) {
            QString error;
            if (void* handle = load(entry.second, error)) {
                // Recorded at once, so when a later library fails, those already loaded can still
                // be closed by releaseHelperDlls().
                loadedLibraries().insert(name, {handle, entry.second});
                LOL_DEBUG << shown << " loaded successfully after " << attempt << " attempts.";
                break;
            }
            LOL_ERROR << "Could not load " << shown << " (attempt " << attempt << ").";
            LOL_DEBUG << "Error: messageID= " << 0 << ", message= " << error;
            if (attempt >= environment.attempts) {
                errorText = QCoreApplication::translate("QObject", "Could not load %1.").arg(shown);
                return false;
            }
            sleep(environment.pauseMs);
        }
    }
    return true;
}

// The package's road: the system's libraries by soname; no folder, no file, no current folder.
bool loadFromSystemLibraryPath(bool withCaptureHelpers, const HelperLibraryEnvironment& environment,
                               QString& errorText)
{
    QList<QPair<QString, QString>> loadList;
    if (withCaptureHelpers) // no system carries the older engine's helper: refused like a missing copy
        loadList << qMakePair(QStringLiteral("HookKit.so"), QStringLiteral("HookKit.so"));
    for (const QString& name : {QStringLiteral("libx264.so"), QStringLiteral("libsoxr.so")})
        loadList << qMakePair(name, systemSonames().value(name));
    LOL_INFO << "[HelperDllUnpacker] Helper libraries from the system's library path: "
             << systemSonames().value(QStringLiteral("libx264.so")) << " and "
             << systemSonames().value(QStringLiteral("libsoxr.so")) << " (no per-run folder).";
    return loadAll(loadList, environment, errorText);
}

} // namespace

// The order matters: folder, copies, log links, current folder, loads. False comes only from the
// loads, with errorText naming the library; earlier failures are logged and passed over.
bool HelperDllUnpacker(bool fileLoggingEnabled, const QString& logFilePath, QString& errorText,
                       bool withCaptureHelpers, const HelperLibraryEnvironment& environment)
{
    const QString base = temporaryFolderOf(environment);
    // Folders an earlier version of the program unpacked are swept on either road.
    helperlibraries::removeStaleHelperFolders(base, true);
    if (environment.source == HelperLibrarySource::SystemLibraryPath)
        return loadFromSystemLibraryPath(withCaptureHelpers, environment, errorText);

    QStringList copyList;
    QStringList exclusions;
    if (withCaptureHelpers) {
        copyList << QStringLiteral("HookKit.so") << QStringLiteral("HookKit64.so");
        // HookKit64.so is copied next to the others but taken out of the load list below, so this
        // process does not load it.
        exclusions << QStringLiteral("HookKit64.so");
    }
    copyList << QStringLiteral("libx264.so");
    const QString optional = QStringLiteral("libsoxr.so");

    LOL_DEBUG << "Copying dll's to temp folder.";
    QString folder;
    QString failure;
    // A folder that cannot be made is passed over: the copies into it and the loads from it fail
    // and say so, and only a library refused 5 times ends the start.
    if (makeRunFolder(base, folder, failure))
        currentRunFolder() = folder;
    else
        LOL_ERROR << "Could not create the helper folder " << folder << " in " << base << ": " << failure;

    for (const QString& name : qAsConst(copyList))
        copyResourceToFile(environment.resourceFolder + QLatin1Char('/') + name, folder + QLatin1Char('/') + name);

    if (fileLoggingEnabled) {
        const QString logFolder = QFileInfo(logFilePath).absolutePath();
        for (const char* logName : {"GrabKit.log", "HookKit.log"}) {
            const QString inRun = folder + QLatin1Char('/') + QLatin1String(logName);
            // The file has to exist before a link to it can be made.
            createEmptyFile(inRun);
            replaceWithHardLink(inRun, logFolder + QLatin1Char('/') + QLatin1String(logName));
        }
    }

    QStringList loadNames = copyList;
    QString appFolder =
        environment.applicationFolder.isEmpty() ? QCoreApplication::applicationDirPath() : environment.applicationFolder;
    // The optional library's name is appended directly, so the folder must end in a slash.
    if (!appFolder.endsWith(QLatin1Char('/')))
        appFolder += QLatin1Char('/');
    const QString optionalTarget = folder + QLatin1Char('/') + optional;
    // The resource comes first, then a copy beside the program. If neither can be copied, the
    // library stays off the list and the start goes on without it; once on the list, a refused
    // load fails the start like any other.
    if (copyResourceToFile(environment.resourceFolder + QLatin1Char('/') + optional, optionalTarget) ||
        copyFileIfExists(appFolder + optional, optionalTarget))
        loadNames << optional;

    setDllAndCurrentDirectory(folder);
    for (const QString& excluded : qAsConst(exclusions))
        loadNames.removeAll(excluded);

    QList<QPair<QString, QString>> loadList;
    for (const QString& name : qAsConst(loadNames))
        loadList << qMakePair(name, folder + QLatin1Char('/') + name);
    return loadAll(loadList, environment, errorText);
}

// Libraries are closed before their files are swept. The sweep keeps its one-minute limit, so a
// run folder changed shortly before stays until a later sweep. keepLogFiles is passed on reversed,
// as removeEverything.
bool releaseHelperDlls(bool keepLogFiles, const HelperLibraryEnvironment& environment)
{
    for (const char* module : {"libx264", "HookKit", "HookKit64", "libsoxr"})
        unloadDll(QString::fromLatin1(module), environment);
    // Leaves the run folder, which the start made the current one, before the sweep may delete it.
    QDir::setCurrent(QDir::homePath());
    helperlibraries::removeStaleHelperFolders(temporaryFolderOf(environment), !keepLogFiles);
    return true;
}
