// What a user pays for the feedback archive: createArchive on 100 MB of log text in four files,
// against zip -6 and python3's zipfile (deflate level 6) on the same files in the same run. Prints
// each tool's time and size, and our ratios against each (targets: time at most 1.5x zip's, size
// at most 1.05x zip's).
#include "ui/ZipArchive.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the steady clock, so a change of the system time during a run cannot bend a measurement.
// Callers must take the result before they set start again for the next tool.
double seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Returns -1 when stat fails, which keeps a missing archive apart from an empty one of 0 bytes.
long fileSize(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? long(info.st_size) : -1;
}

// Log lines as the client writes them: time stamp, level, class and method, varying values.
void writeLog(const std::string& path, size_t bytes, unsigned seed)
{
    static const char* const texts[] = {
        "[ClientCore::mpOnDisplayNotificationEvent] Display id <display-%u> resolution <1920 <1080> screen no <1>",
        "[UPServer::onStreamStatistics] frames=%u dropped=0 bitrate=%u kbit/s",
        "[BaseUnitConnection::onKeepAlive] round trip %u ms",
        "[ModerationAppManager::mpUpdateSourceList] source name <Laptop %u> action <1> moderation id <src-%u>",
        "[DeviceFinder::onDeviceFound] Base Unit \"Room %u\" at 10.0.%u.17 via mDNS"};
    // A fixed seed gives the same varying values on each run, so results from different runs
    // compare like with like.
    std::mt19937 generator(seed);
    std::ofstream out(path, std::ios::binary);
    // The size is checked only between lines, so the file ends on a whole line and may pass the
    // requested size by less than one line.
    size_t written = 0;
    char line[512];
    unsigned ms = 0;
    while (written < bytes) {
        ms += generator() % 900;
        const unsigned a = generator() % 10000, b = generator() % 255;
        // Only minutes, seconds and milliseconds come from ms; the hour stays 15 and the minutes
        // wrap. For example, ms = 3725042 gives minute 62 % 60 = 2, second 5 and 042, printed as
        // 15:02:05.042.
        int n = std::snprintf(line, sizeof line, "2026-12-16 15:%02u:%02u.%03u [%s] ", (ms / 60000) % 60, (ms / 1000) % 60,
                              ms % 1000, (generator() % 4) ? "info" : "debug");
        // Each text gets both values; a text with one placeholder ignores b, as printf allows
        // surplus arguments.
        n += std::snprintf(line + n, sizeof line - size_t(n), texts[generator() % 5], a, b);
        // The newline overwrites snprintf's terminating zero. That is fine because the write below
        // goes by length n.
        line[n++] = '\n';
        out.write(line, n);
        written += size_t(n);
    }
}

} // namespace

int main()
{
    // This must be a writable array, since mkdtemp replaces the X characters in place.
    char folderTemplate[] = "/tmp/logarchive-bench-XXXXXX";
    const std::string folder = ::mkdtemp(folderTemplate);
    std::vector<std::string> files;
    for (int i = 0; i < 4; ++i) {
        // The base names must differ, because both reference tools store the files without their
        // folder.
        files.push_back(folder + "/lumaportal_" + std::to_string(i) + ".log");
        writeLog(files.back(), 25u * 1000 * 1000, unsigned(i + 1));
    }
    // Each path is put in single quotes with a space before it, so the list can be appended
    // directly to a shell command.
    std::string list;
    for (const auto& f : files)
        list += " '" + f + "'";

    auto start = std::chrono::steady_clock::now();
    client::ZipArchive writer;
    const bool ok = writer.createArchive(folder + "/ours.zip", files);
    const double ours = seconds(start);
    start = std::chrono::steady_clock::now();
    // The measured time includes starting the shell and zip itself, while createArchive runs
    // inside this process.
    const int zipStatus = std::system(("zip -q -6 -j '" + folder + "/zip.zip'" + list).c_str());
    const double zipTime = seconds(start);
    start = std::chrono::steady_clock::now();
    // The script sits in double quotes for the shell, so its Python strings use single quotes. The
    // line breaks in it are needed for the with block. argv[1] is the archive and the remaining
    // arguments are the inputs.
    const int pythonStatus = std::system(
        ("/usr/bin/python3 -c \"import sys, zipfile, os\nwith zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, "
         "compresslevel=6) as z:\n    [z.write(f, os.path.basename(f)) for f in sys.argv[2:]]\" '" +
         folder + "/python.zip'" + list)
            .c_str());
    const double pythonTime = seconds(start);

    // The sizes have to be read before the folder is removed below.
    const long ourSize = fileSize(folder + "/ours.zip"), zipSize = fileSize(folder + "/zip.zip"),
               pythonSize = fileSize(folder + "/python.zip");
    std::printf("input: 4 files, 100 MB of log text\n");
    std::printf("createArchive : %6.3f s  %9ld bytes%s\n", ours, ourSize, ok ? "" : "  (FAILED)");
    std::printf("zip -6        : %6.3f s  %9ld bytes%s\n", zipTime, zipSize, zipStatus == 0 ? "" : "  (FAILED)");
    std::printf("python zipfile: %6.3f s  %9ld bytes%s\n", pythonTime, pythonSize, pythonStatus == 0 ? "" : "  (FAILED)");
    std::printf("time ratio vs zip -6: %.2f (target <= 1.5), vs python: %.2f\n", ours / zipTime, ours / pythonTime);
    std::printf("size ratio vs zip -6: %.3f (target <= 1.05), vs python: %.3f\n", double(ourSize) / double(zipSize),
                double(ourSize) / double(pythonSize));
    std::system(("rm -rf '" + folder + "'").c_str());
    // Only createArchive's own result sets the exit code; a missed target or a failed reference
    // tool shows only in the printed text.
    return ok ? 0 : 1;
}
