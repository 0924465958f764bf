#pragma once

// What the simulated service reads from a profile document it is given, and how it protects the
// key material of the documents it hands back.
#include <string>

namespace wlanservice {

// The profile's name and the SSID of its first SSID element (raw bytes: the element's hex form
// when present, else the UTF-8 form of its name). False when the document is not well-formed or is
// no WLANProfile with a name.
bool readProfileDocument(const std::u16string& xml, std::u16string& name, std::string& ssid);

// The document with an unprotected key material replaced by its protected form (and the protected
// flag set); other documents unchanged.
std::u16string protectKeyMaterial(const std::u16string& xml, const std::string& secret);
// The reverse: a document with key material protected under this secret comes back in the form it
// was stored in. False when protected key material was not made with this secret.
bool unprotectKeyMaterial(const std::u16string& xml, const std::string& secret, std::u16string& out);

} // namespace wlanservice
