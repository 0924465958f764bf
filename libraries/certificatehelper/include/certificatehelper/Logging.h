#pragma once

#include <string>

namespace certificatehelper {
namespace logging {

class ChLogger {
public:
    virtual ~ChLogger() = default;
    virtual void debug(const char* file, int line, const char* functionSignature, const std::string& message) = 0;
    virtual void info(const std::string& message) = 0;
    virtual void warning(const std::string& message) = 0;
    virtual void error(const std::string& message) = 0;
    virtual void critical(const std::string& message) = 0;
};

// Writes through the calling thread's lol logger with the prefix "[CertificateHelper] ".
class CertificateHelperLogger : public ChLogger {
public:
    void debug(const char* file, int line, const char* functionSignature, const std::string& message) override;
    void info(const std::string& message) override;
    void warning(const std::string& message) override;
    void error(const std::string& message) override;
    void critical(const std::string& message) override;
};

// "Class::method" out of a function signature such as "bool Csr::verify(const Key &)";
// empty when the signature has no "<word>::<word>(" preceded by a blank.
std::string functionName(const char* signature);

// The library-wide logger; set once during static initialisation.
ChLogger* logger();

} // namespace logging
} // namespace certificatehelper

#define CH_DEBUG(message) \
    ::certificatehelper::logging::logger()->debug(__FILE__, __LINE__, __PRETTY_FUNCTION__, (message))
