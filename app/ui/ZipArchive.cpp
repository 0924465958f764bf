#include "ui/ZipArchive.h"

#include <minizip/zip.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace client {

namespace {

constexpr size_t kBlockSize = 2048;
constexpr unsigned long kUtf8NamesFlag = 1u << 11;

// Opens the archive for writing as a new file only: O_EXCL with O_NOFOLLOW, so nothing that
// appears at the path in between (a link, another file) is written through.
voidpf ZCALLBACK openExclusive(voidpf, const void* filename, int)
{
    const int fd = ::open(static_cast<const char*>(filename), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, "wb");
    if (!file)
        ::close(fd);
    return file;
}

// Removes what stands at the path (the entry itself, never what a link points to). A folder stays.
bool clearPath(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    if (S_ISDIR(info.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0;
}

std::string bareName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive()
{
    finish();
}

bool ZipArchive::createArchive(const std::string& archivePath, const std::vector<std::string>& filePaths)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    finish(); // a writer never leaves an archive open between calls, but stay safe
    if (!clearPath(archivePath))
        return false;
    zlib_filefunc64_def io;
    fill_fopen64_filefunc(&io);
    io.zopen64_file = openExclusive;
    m_zip = zipOpen2_64(archivePath.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
    if (!m_zip)
        return false;
    if (filePaths.empty()) {
        finish(); // a valid empty archive, no descriptor left open
        return false;
    }
    for (const std::string& path : filePaths) {
        FILE* input = std::fopen(path.c_str(), "rbe");
        if (!input)
            continue;
        if (openEntry(bareName(path))) {
            char buffer[kBlockSize] = {};
            for (;;) {
                const size_t count = std::fread(buffer, 1, sizeof buffer, input);
                if (count == 0)
                    break;
                if (zipWriteInFileInZip(m_zip, buffer, unsigned(count)) != ZIP_OK)
                    break;
                if (std::feof(input) || std::ferror(input))
                    break;
            }
        }
        std::fclose(input);
    }
    finish();
    return true;
}

bool ZipArchive::openEntry(const std::string& name)
{
    closeEntry();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    zip_fileinfo info{};
    info.tmz_date.tm_sec = uInt(local.tm_sec);
    info.tmz_date.tm_min = uInt(local.tm_min);
    info.tmz_date.tm_hour = uInt(local.tm_hour);
    info.tmz_date.tm_mday = uInt(local.tm_mday);
    info.tmz_date.tm_mon = uInt(local.tm_mon);
    info.tmz_date.tm_year = uInt(local.tm_year);
    const int result = zipOpenNewFileInZip4_64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                               Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                               Z_DEFAULT_STRATEGY, nullptr, 0, 0, kUtf8NamesFlag, 0);
    m_entryOpen = result == ZIP_OK;
    return m_entryOpen;
}

void ZipArchive::closeEntry()
{
    if (m_zip && m_entryOpen.exchange(false))
        zipCloseFileInZip(m_zip);
}

void ZipArchive::finish()
{
    if (!m_zip)
        return;
    closeEntry();
    zipClose(m_zip, nullptr);
    m_zip = nullptr;
}

std::unique_ptr<ZipArchive> createZipArchive()
{
    return std::make_unique<ZipArchive>();
}

} // namespace client
