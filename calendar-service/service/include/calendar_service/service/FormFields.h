#pragma once

#include <map>
#include <string>

namespace calendar_service {

using FormFields = std::map<std::string, std::string>;

// A form-encoded body: parts split at "&"; empty parts and parts without "=" are skipped; the name
// ends at the first "=", the value is the rest. Nothing is percent-decoded; a later part wins.
FormFields parseFormFields(const std::string& body);

// True when the fields carry "clientkey", the key is not empty and both are equal (compared in
// constant time).
bool verifyClientKey(const FormFields& fields, const std::string& apiKey);

// Equal texts, compared without an early exit on the first difference.
bool sameSecret(const std::string& a, const std::string& b);

} // namespace calendar_service
