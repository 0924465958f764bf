/*
 * Puts a common prefix on the library's messages and passes them to the calling thread's lol
 * logger. The four plain levels go through write, while debug builds its own line with file, line
 * number and function name. logger() hands out one shared default instance.
 */
#include "certificatehelper/Logging.h"

#include <lol/Logger.h>

#include <regex>

namespace certificatehelper {
namespace logging {

namespace {
const char* const kPrefix = "[CertificateHelper] ";

// Levels follow the syslog severities, where a lower number is more severe: 2 is critical and 7 is
// debug.
void write(const std::string& message, int level)
{
    lol::getThreadLogger().log(kPrefix + message, level);
}

CertificateHelperLogger g_defaultLogger;
} // namespace

void CertificateHelperLogger::debug(const char* file, int line, const char* functionSignature,
                                    const std::string& message)
{
    lol::getThreadLogger().log(std::string(file ? file : "") + ":" + std::to_string(line) + " ["
                                   + functionName(functionSignature) + "] " + kPrefix + message,
                               7);
}

void CertificateHelperLogger::info(const std::string& message) { write(message, 6); }
void CertificateHelperLogger::warning(const std::string& message) { write(message, 4); }
void CertificateHelperLogger::error(const std::string& message) { write(message, 3); }
void CertificateHelperLogger::critical(const std::string& message) { write(message, 2); }

std::string functionName(const char* signature)
{
    if (!signature)
        return std::string();
    // A space must stand right before a name of exactly two parts. "bool Csr::verify(const Key &)"
    // gives "Csr::verify", while "bool ns::Csr::verify(int)" does not match and gives an empty
    // string.
    static const std::regex pattern(R"(.* ([\w]+::[\w]+)\(.*\).*)", std::regex::ECMAScript);
    std::cmatch match;
    if (std::regex_match(signature, match, pattern))
        return match[1].str();
    return std::string();
}

ChLogger* logger() { return &g_defaultLogger; }

} // namespace logging
} // namespace certificatehelper
