#pragma once

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <memory>
#include <string>

namespace zkt::frameworks::base {

// Root of the toolbox's exceptions. Carries the composed message (what()), the throw site
// (file, line, full signature), the type as spelled at the throw site and an optional
// stack-trace buffer. Throw sites use the forms of zkt/libbase/check.h, never this directly.
// Building or throwing an exception writes nothing anywhere.
class Exception : public std::exception {
public:
    // Plain constructor: no stack-trace buffer.
    Exception(const std::string& message, const std::string& file, int32_t line,
              const std::string& function, const std::string& typeText);
    // Builder: the message is what the throw site wrote into `message`; asks for a stack
    // trace of at most 25 frames. `code` is accepted for callers that pass one and unused.
    Exception(const std::ostringstream& message, const std::string& file, int32_t line,
              const std::string& function, const std::string& typeText, int32_t code = 0);
    Exception(const Exception& other);
    Exception& operator=(const Exception& other);
    ~Exception() override;

    const char* what() const noexcept override;

    // Replaces the buffer by an empty one and lets the platform writer append at most
    // maxFrames frames (this system's writer appends none).
    void setStackTrace(int32_t maxFrames);
    // The buffer's text, or "No stacktrace available" when there is no buffer.
    std::string getStackTrace() const;

    const std::string& getFile() const { return m_file; }
    int32_t getLine() const { return m_line; }
    const std::string& getFunction() const { return m_function; }
    const std::string& getTypeText() const { return m_typeText; }

private:
    std::string m_message;
    std::string m_file;
    int32_t m_line = 0;
    std::string m_function;
    std::string m_typeText;
    std::unique_ptr<std::stringstream> m_stackTrace;
};

} // namespace zkt::frameworks::base
