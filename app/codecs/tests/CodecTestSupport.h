/*
 * Lets tests judge an encoder by what comes out of it: its log texts, the pictures ffprobe finds
 * in the stream, and the settings text x264 embeds there. The stream helpers take raw H.264 bytes,
 * so any frame header must be cut off first.
 */
#pragma once

#include "codecs/H264VideoEncoderLogger.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <QStringList>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// Keeps the encoder's log texts.
class RecordingLogger : public H264VideoEncoderLogger {
public:
    // The vector is borrowed and must outlive the logger. An encoder takes ownership of its
    // logger, so lines kept inside it would go away with the encoder.
    explicit RecordingLogger(std::vector<std::string>* lines) : mLines(lines) {}
    void log(const char* format, ...) override __attribute__((format(printf, 2, 3)))
    {
        // Longer texts are cut to 1023 characters.
        char buffer[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        va_end(args);
        mLines->push_back(buffer);
    }

private:
    std::vector<std::string>* mLines;
};

// Discards the encoder's texts.
class QuietLogger : public H264VideoEncoderLogger {
public:
    void log(const char*, ...) override {}
};

// Picture types of a raw H.264 stream as ffprobe reads them ("I", "P", ...), with the size of the first.
struct ProbeResult {
    std::vector<std::string> types;
    int width = 0, height = 0;
};

inline ProbeResult probeH264(const std::string& stream)
{
    testsupport::TempDir tmp;
    testsupport::writeFile(tmp.file("s.h264"), stream);
    const auto r = testsupport::runProcess("ffprobe", {"-v", "error", "-f", "h264", "-show_frames", "-show_entries",
                                                       "frame=pict_type,width,height", "-of", "csv=p=0",
                                                       tmp.file("s.h264")});
    ProbeResult out;
    for (const QString& line : QString::fromStdString(r.output).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.trimmed().split(',');
        // A frame's line reads like "320,192,I": width, height, type. Shorter lines are not
        // counted as frames.
        if (f.size() < 3)
            continue;
        // Only a size that is still 0 is replaced, so later frames cannot change it.
        out.width = out.width ? out.width : f[0].toInt();
        out.height = out.height ? out.height : f[1].toInt();
        out.types.push_back(f[2].toStdString());
    }
    return out;
}

// The x264 settings line that x264 writes into its SEI.
inline std::string x264Settings(const std::string& stream)
{
    const size_t at = stream.find("x264 - core");
    if (at == std::string::npos)
        return std::string();
    // The text runs up to the next zero byte, or to the end of the stream if none follows.
    const size_t end = stream.find('\0', at);
    return stream.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
