#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace client {

// Packs a list of files into one new zip file: one deflated entry per file that can be read, in
// list order, named by the file's bare name (UTF-8, flagged as such), dated with the time of
// packing. The archive file is created anew, exclusively and private to the user (0600): whatever
// stood at the path (a file or a link) is removed first, never written through or appended to.
// Calls on one object run one after the other (the mutex); paths are UTF-8.
class ZipArchive {
public:
    ZipArchive();
    virtual ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // True when the archive was created and finished (a file that could not be read is left out).
    // False when the archive cannot be created, or for an empty list, which still leaves a
    // finished, valid empty archive behind.
    bool createArchive(const std::string& archivePath, const std::vector<std::string>& filePaths);

private:
    bool openEntry(const std::string& name);
    void closeEntry();
    void finish();

    std::mutex m_mutex;
    void* m_zip = nullptr; // minizip's zipFile
    std::atomic<bool> m_entryOpen{false};
};

std::unique_ptr<ZipArchive> createZipArchive();

} // namespace client
