#pragma once

// Profile documents (the WLAN profile schema the manager writes and reads) to and from
// NetworkManager connection settings.
//
// A document handed out never holds a key: its key material is the protected form
// "nm-connection:<uuid>", naming the stored connection the key stays in. A document given back
// with that form names a connection that is already stored as it is.
#include "nm/NmBus.h"

#include <string>

namespace wlanservice::nm {

struct ProfileFields {
    QString name;
    QByteArray ssid;
    bool autoConnect = false;
    QString authentication; // open, WPA2PSK, WPAPSK, ...
    QString encryption;     // none, AES, TKIP, ...
    QString keyType;        // passPhrase, networkKey
    bool keyProtected = false;
    QString keyMaterial;
};

// The marker NetworkManager keeps in the connections this service stores (setting "user").
extern const char* const kOwnerKey;
extern const char* const kOwnerValue;

// False when the document is not well-formed or names no profile.
bool parseProfileDocument(const std::u16string& xml, ProfileFields& fields);

// Settings for a new connection of this service on the interface. False for security this
// service does not store (WEP, enterprise), with why.
bool settingsFromProfile(const ProfileFields& fields, const QString& interfaceName, const QString& uuid,
                         SettingsMap& settings, QString& why);

std::u16string profileFromSettings(const SettingsMap& settings);
QString protectedKeyToken(const QString& uuid);
// The uuid a protected key names, or empty.
QString uuidOfProtectedKey(const QString& keyMaterial);

bool ownedByService(const SettingsMap& settings);

} // namespace wlanservice::nm
