#pragma once

#include <QByteArray>
#include <QString>

// The fixed initialisation vector of the encrypted data connections and user messages, shared with
// the receivers: the setting "EDSDataConnectionIV" (32 hex digits), read once at start-up.
namespace edsdataconnection {

constexpr char kIvSetting[] = "EDSDataConnectionIV";
constexpr char kDefaultIv[] = "4c756d61706f7274616c2d4544532d31";

// The 16 bytes of a text of exactly 32 hex digits; empty for anything else.
QByteArray parseIv(const QString& aText);
// Installs the setting's vector, or the default (with a warning) when the setting is not 32 hex
// digits. False only when neither could be installed.
bool applyIv(const QString& aSettingText);

} // namespace edsdataconnection
