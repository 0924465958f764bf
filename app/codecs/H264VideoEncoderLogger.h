#pragma once

// The encoder's log sink. The base writes the printf-style text to standard output as it is (no
// line end added); H264VideoEncoderLogger2ICLogger forwards to the program's log.
class H264VideoEncoderLogger {
public:
    virtual ~H264VideoEncoderLogger() = default;
    virtual void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Formats into 1,023 characters (longer texts are cut) and logs at Debug without a prefix.
class H264VideoEncoderLogger2ICLogger : public H264VideoEncoderLogger {
public:
    void log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
};
