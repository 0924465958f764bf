#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The helper libraries x264 and soxr come from one of two places, chosen by the build:
// - Resources (a build from source): they travel in the program's resources (":/libx264.so",
//   ":/libsoxr.so"), are written at start-up into a fresh private folder "lumaportal_<u32>" (mkdir
//   0700 in the temporary folder; a name that exists already is drawn again) and loaded from there by
//   absolute path (dlopen, RTLD_NOW).
// - SystemLibraryPath (the Debian package): the distribution's own "libx264.so.164" and
//   "libsoxr.so.0", by soname from the system's library path; nothing is written anywhere, so a
//   temporary folder mounted noexec or unwritable does not matter.
// Either way each library gets up to 5 attempts 500 ms apart, and a folder that cannot be made is
// passed over (only a library refused 5 times fails the step). Stale folders of earlier runs (this
// user's real folders only, never through links) are swept at start and end.
// GUI thread, before any user of the libraries exists and after the last one has ended.

enum class HelperLibrarySource { Resources, SystemLibraryPath };

// What the unpacker uses from the outside; tests replace parts of it.
struct HelperLibraryEnvironment {
    HelperLibrarySource source = HelperLibrarySource::Resources;
    QString resourceFolder = QStringLiteral(":");     // where "libx264.so" etc. are read from
    QString temporaryFolder;                          // empty: QDir::tempPath()
    QString applicationFolder;                        // empty: QCoreApplication::applicationDirPath()
    std::function<void*(const QString& path, QString& error)> load; // empty: dlopen
    std::function<int(void* handle)> unload;                          // empty: dlclose
    std::function<void(int ms)> sleep;                // empty: QThread::msleep
    int attempts = 5;
    int pauseMs = 500;
};

bool HelperDllUnpacker(bool fileLoggingEnabled, const QString& logFilePath, QString& errorText,
                       bool withCaptureHelpers, const HelperLibraryEnvironment& environment = {});
// Unloads the libraries and sweeps stale folders (keepLogFiles: their ".log" files and folders stay).
bool releaseHelperDlls(bool keepLogFiles, const HelperLibraryEnvironment& environment = {});

namespace helperlibraries {
// The handle of a loaded helper library ("libx264.so", "libsoxr.so"), or null; for the codecs' lookups.
void* handle(const QString& fileName);
// What that library was loaded from: a path in the per-run folder or a soname ("" when not loaded).
QString loadedFrom(const QString& fileName);
// The per-run folder of this process ("" before the unpacker ran).
QString runFolder();
// The folder name for a random 32-bit number drawn from a new UUID's text.
QString newRunFolderName();
// Stale "lumaportal_*" folders in `temporaryFolder` (older than 60000 ms, real folders of this user).
bool removeStaleHelperFolders(const QString& temporaryFolder, bool removeEverything);
bool removeFolderRecursively(const QString& path, bool removeEverything);
} // namespace helperlibraries
