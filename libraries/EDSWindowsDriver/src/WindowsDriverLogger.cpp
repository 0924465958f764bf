/*
 * Forwards driver messages to the logging library, adding source file, line and method to debug
 * messages.
 */
#include "edswindowsdriver/WindowsDriverLogger.h"

#include <lol/lol.h>

#include <regex>

namespace windowsdriver::logging {

void LoggerImpl::info(const std::string& message)
{
    LOL_INFO << message;
}

void LoggerImpl::warning(const std::string& message)
{
    LOL_WARNING << message;
}

void LoggerImpl::error(const std::string& message)
{
    LOL_ERROR << message;
}

// "void Foo::bar(int)" gives "Foo::bar" and "void run(int)" gives "::run". A signature that does
// not match, such as "Foo::Foo()" with no space, comes back whole with "::" appended.
std::string LoggerImpl::classAndMethod(const std::string& signature)
{
    static const std::regex pattern(R"(^.+ (?:(\w+)::)?(\w+)\(.+$)");
    std::smatch m;
    if (!std::regex_match(signature, m, pattern))
        return signature + "::";
    return m[1].str() + "::" + m[2].str();
}

void LoggerImpl::debug(const char* file, int line, const char* function, const std::string& message)
{
    std::string name = file ? file : "";
    // Either kind of slash ends the directory part.
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    LOL_DEBUG << name << ":" << line << " [" << classAndMethod(function ? function : "") << "] " << message;
}

} // namespace windowsdriver::logging
