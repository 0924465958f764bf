#include <zkt/libbase/exception.h>

#include <sstream>

namespace zkt::frameworks::base {

namespace {

// The platform stack-trace writer. Frames would be appended as text, at most maxFrames of
// them; this system records none, so the buffer stays empty.
void writeStackTrace(std::ostream& /*buffer*/, int32_t /*maxFrames*/) {}

} // namespace

Exception::Exception(const std::string& message, const std::string& file, int32_t line,
                     const std::string& function, const std::string& typeText)
    : m_message(message), m_file(file), m_line(line), m_function(function), m_typeText(typeText)
{
}

Exception::Exception(const std::ostringstream& message, const std::string& file, int32_t line,
                     const std::string& function, const std::string& typeText, int32_t /*code*/)
    : Exception(message.str(), file, line, function, typeText)
{
    setStackTrace(25);
}

Exception::Exception(const Exception& other)
    : std::exception(other),
      m_message(other.m_message),
      m_file(other.m_file),
      m_line(other.m_line),
      m_function(other.m_function),
      m_typeText(other.m_typeText)
{
    if (other.m_stackTrace)
        m_stackTrace = std::make_unique<std::stringstream>(other.m_stackTrace->str());
}

Exception& Exception::operator=(const Exception& other)
{
    if (this == &other)
        return *this;
    m_message = other.m_message;
    m_file = other.m_file;
    m_line = other.m_line;
    m_function = other.m_function;
    m_typeText = other.m_typeText;
    // A source without a buffer leaves the target's buffer in place.
    if (other.m_stackTrace)
        m_stackTrace = std::make_unique<std::stringstream>(other.m_stackTrace->str());
    return *this;
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept { return m_message.c_str(); }

void Exception::setStackTrace(int32_t maxFrames)
{
    m_stackTrace = std::make_unique<std::stringstream>();
    writeStackTrace(*m_stackTrace, maxFrames);
}

std::string Exception::getStackTrace() const
{
    return m_stackTrace ? m_stackTrace->str() : std::string("No stacktrace available");
}

} // namespace zkt::frameworks::base
