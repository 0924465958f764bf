#pragma once

#include "button/link/LinkMutex.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

// Diagnosis of the Button link: every report read ("RECV") or about to be written ("SEND") as one
// line of a traffic file. Switched on only by a marker file present at start-up. Packet payloads
// (signatures, keys, connection data) are never written: each payload byte shows as "xx"; report
// and packet headers are kept. The file is 0600 in a 0700 folder and is emptied when it passes the
// size limit. The report threads log from their own threads; mvFileM keeps lines whole.
class TrafficLoggerEmb {
public:
    struct Options {
        std::string folder;     // created 0700 when logging is switched on
        std::string marker;     // logging is on when this file exists at construction
        std::function<std::tm()> localTime; // default: the local time
        uint32_t sizeLimit = 5242880;
    };

    // The process-wide logger: folder and marker from the settings
    // ("Software\Velto\Lumaportal Client\Button": "TrafficLogFolder", default "traffic" in the
    // per-user data folder; "TrafficLogMarker", default "/.logtraffic").
    static TrafficLoggerEmb& instance();
    static Options optionsFromSettings();

    explicit TrafficLoggerEmb(Options options);
    virtual ~TrafficLoggerEmb();
    TrafficLoggerEmb(const TrafficLoggerEmb&) = delete;
    TrafficLoggerEmb& operator=(const TrafficLoggerEmb&) = delete;

    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    std::string filePath();

    // A received report starts with its kind byte; a sent one with the report ID.
    void logReceived(const char* data, uint32_t length) { logRecord("RECV", data, length, 0); }
    void logSent(const char* data, uint32_t length) { logRecord("SEND", data, length, 1); }

    // The hex part of a record: trailing zeros counted, packet payload bytes as "xx". bodyOffset:
    // where the kind byte is (0 received, 1 sent). Writes at most capacity - 1 characters.
    static size_t formatBytes(const uint8_t* data, uint32_t length, int bodyOffset, char* out, size_t capacity);

private:
    void logRecord(const char* direction, const char* data, uint32_t length, int bodyOffset);
    void writeAll(const char* text, size_t size);

    LinkMutex mvFileM{"TrafficLoggerEmb::mvFileM"};
    std::FILE* m_file = nullptr;
    uint32_t m_records = 0;
    volatile bool m_enabled = false;
    std::unique_ptr<char[]> m_text;
    std::string m_path;
    Options m_options;
    uint32_t m_bytesWritten = 0;
};
