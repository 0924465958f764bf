#include "button/link/TrafficLoggerEmb.h"

#include "button/link/ByteOrder.h"
#include "button/link/LinkPacket.h"

#include <registry/RegistryKey.h>

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kTextSize = 20480;
const char* const kButtonKey = "Software\\Velto\\Lumaportal Client\\Button";

std::tm systemLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Every folder of the path made, the last one 0700 (an existing one is narrowed to 0700).
bool makePrivateFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    if (!QDir().mkpath(QString::fromStdString(folder)))
        return false;
    return ::chmod(folder.c_str(), 0700) == 0;
}

} // namespace

TrafficLoggerEmb::Options TrafficLoggerEmb::optionsFromSettings()
{
    const registry::RegistryKey key(registry::Hive::CurrentUser, QString::fromLatin1(kButtonKey));
    Options options;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    options.folder = key.value(QStringLiteral("TrafficLogFolder"),
                               data.isEmpty() ? QString() : data + QStringLiteral("/Velto/Lumaportal Client/traffic"))
                         .toString()
                         .toStdString();
    options.marker = key.value(QStringLiteral("TrafficLogMarker"), QStringLiteral("/.logtraffic")).toString().toStdString();
    return options;
}

TrafficLoggerEmb& TrafficLoggerEmb::instance()
{
    static TrafficLoggerEmb logger(optionsFromSettings());
    return logger;
}

TrafficLoggerEmb::TrafficLoggerEmb(Options options) : m_options(std::move(options))
{
    if (!m_options.localTime)
        m_options.localTime = &systemLocalTime;
    if (!m_options.marker.empty()) {
        if (std::FILE* marker = std::fopen(m_options.marker.c_str(), "rb")) {
            std::fclose(marker);
            setEnabled(true);
        }
    }
}

TrafficLoggerEmb::~TrafficLoggerEmb()
{
    setEnabled(false);
}

std::string TrafficLoggerEmb::filePath()
{
    LinkMutexLocker lock(mvFileM);
    return m_path;
}

void TrafficLoggerEmb::setEnabled(bool enable)
{
    LinkMutexLocker lock(mvFileM);
    if (enable == m_enabled)
        return;
    if (enable) {
        m_text.reset(new char[kTextSize]);
        const std::tm t = m_options.localTime();
        char name[64];
        std::snprintf(name, sizeof name, "traffic_%04u%02u%02u_%02u%02u%02u.log", unsigned(t.tm_year + 1900),
                      unsigned(t.tm_mon + 1), unsigned(t.tm_mday), unsigned(t.tm_hour), unsigned(t.tm_min),
                      unsigned(t.tm_sec));
        m_path = m_options.folder + "/" + name;
        m_bytesWritten = 0;
        // Without a file, logging stays on and records are dropped.
        if (makePrivateFolder(m_options.folder)) {
            const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd >= 0) {
                ::fchmod(fd, 0600);
                m_file = ::fdopen(fd, "wb+");
                if (!m_file)
                    ::close(fd);
            }
        }
        m_enabled = true;
    } else {
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
        m_text.reset();
        m_enabled = false;
    }
}

size_t TrafficLoggerEmb::formatBytes(const uint8_t* data, uint32_t length, int bodyOffset, char* out, size_t capacity)
{
    if (capacity == 0)
        return 0;
    uint32_t end = length;
    while (end > 0 && data[end - 1] == 0)
        --end;
    const uint32_t zeros = length - end;

    // Which bytes are packet payload: walk the packets of a data report; any other kind but a
    // reset report is masked whole after its kind byte.
    const uint32_t kind = uint32_t(bodyOffset);
    const uint32_t payloadStart = kind + 5;
    uint32_t packetAt = payloadStart;      // next packet header inside a data report
    uint32_t headerEnd = 0;                // payload bytes of the current packet: [headerEnd, maskedUntil)
    uint32_t maskedUntil = 0;
    const bool dataReport = length > kind && data[kind] == 0xFF;
    const bool resetReport = length > kind && data[kind] == 0xFE;
    bool packetsEnded = false;

    size_t used = 0;
    for (uint32_t i = 0; i < end && capacity - used > 3; ++i) {
        bool mask = false;
        if (i > kind && !resetReport && length > kind) {
            if (!dataReport) {
                mask = true;
            } else if (i >= payloadStart) {
                if (i >= headerEnd && i < maskedUntil) {
                    mask = true;
                } else if (!packetsEnded && i == packetAt) {
                    if (data[i] == 0) {
                        packetsEnded = true;
                    } else {
                        const uint32_t lengthField =
                            i + 3 <= length ? readU16BE(data + i + 1) : 0xFFFF;
                        headerEnd = i + TROMPDATAPACKET_HEADERSIZE;
                        maskedUntil = headerEnd + lengthField;
                        packetAt = maskedUntil;
                    }
                }
            }
        }
        if (mask) {
            std::memcpy(out + used, "xx ", 3);
            used += 3;
        } else {
            used += size_t(std::snprintf(out + used, capacity - used, "%02x ", data[i]));
        }
    }
    if (zeros > 0) {
        char tail[32];
        const int n = std::snprintf(tail, sizeof tail, "(%04u more 0s)", zeros);
        if (n > 0 && size_t(n) < capacity - used) {
            std::memcpy(out + used, tail, size_t(n));
            used += size_t(n);
        }
    }
    out[used] = 0;
    return used;
}

void TrafficLoggerEmb::writeAll(const char* text, size_t size)
{
    while (size > 0 && m_file) {
        const size_t n = std::fwrite(text, 1, size, m_file);
        if (n == 0)
            return;
        m_bytesWritten += uint32_t(n);
        text += n;
        size -= n;
    }
}

void TrafficLoggerEmb::logRecord(const char* direction, const char* data, uint32_t length, int bodyOffset)
{
    if (!m_enabled)
        return;
    LinkMutexLocker lock(mvFileM);
    if (!m_enabled || !m_text)
        return;
    const std::tm t = m_options.localTime();
    char head[96];
    const int n = std::snprintf(head, sizeof head, "%s, %06u, %04u bytes, %02u:%02u:%02u:%03u, ", direction,
                                ++m_records, length, unsigned(t.tm_hour), unsigned(t.tm_min), unsigned(t.tm_sec), 0u);
    if (!m_file)
        return;
    writeAll(head, size_t(n));
    const size_t used =
        formatBytes(reinterpret_cast<const uint8_t*>(data), length, bodyOffset, m_text.get(), kTextSize);
    writeAll(m_text.get(), used);
    writeAll("\n", 1);
    // Each record reaches the file at once: the log is read while the link runs and after crashes.
    std::fflush(m_file);
    if (m_bytesWritten > m_options.sizeLimit) {
        if (::ftruncate(::fileno(m_file), 0) == 0)
            std::rewind(m_file);
        m_bytesWritten = 0;
    }
}
