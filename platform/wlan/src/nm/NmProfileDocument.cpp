#include "nm/NmProfileDocument.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace wlanservice::nm {

const char* const kOwnerKey = "lumaportal.profile";
const char* const kOwnerValue = "wlanservice";

namespace {

const QLatin1String kTokenPrefix("nm-connection:");
const QLatin1String kNamespace("http://www.microsoft.com/networking/WLAN/profile/v1");

QString settingText(const SettingsMap& settings, const char* setting, const char* key)
{
    return settings.value(QLatin1String(setting)).value(QLatin1String(key)).toString();
}

} // namespace

bool parseProfileDocument(const std::u16string& xml, ProfileFields& fields)
{
    fields = ProfileFields();
    QXmlStreamReader reader(QString::fromStdU16String(xml));
    QStringList path;
    bool haveSsid = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path << reader.name().toString();
            if (path.size() == 1 && path.first() != QLatin1String("WLANProfile"))
                return false;
            const QString at = path.join(QLatin1Char('/'));
            QString* text = nullptr;
            QString value;
            if (at == QLatin1String("WLANProfile/name"))
                text = &fields.name;
            else if (at == QLatin1String("WLANProfile/connectionMode"))
                text = &value;
            else if (at.endsWith(QLatin1String("authEncryption/authentication")))
                text = &fields.authentication;
            else if (at.endsWith(QLatin1String("authEncryption/encryption")))
                text = &fields.encryption;
            else if (at.endsWith(QLatin1String("sharedKey/keyType")))
                text = &fields.keyType;
            else if (at.endsWith(QLatin1String("sharedKey/keyMaterial")))
                text = &fields.keyMaterial;
            else if (at.endsWith(QLatin1String("sharedKey/protected")))
                text = &value;
            else if (!haveSsid && at == QLatin1String("WLANProfile/SSIDConfig/SSID/hex")) {
                fields.ssid = QByteArray::fromHex(reader.readElementText().toLatin1());
                path.removeLast();
                haveSsid = true;
                continue;
            } else if (!haveSsid && at == QLatin1String("WLANProfile/SSIDConfig/SSID/name")) {
                fields.ssid = reader.readElementText().toUtf8();
                path.removeLast();
                haveSsid = true;
                continue;
            }
            if (text) {
                *text = reader.readElementText();
                path.removeLast();
                if (at == QLatin1String("WLANProfile/connectionMode"))
                    fields.autoConnect = value.trimmed() == QLatin1String("auto");
                else if (at.endsWith(QLatin1String("sharedKey/protected")))
                    fields.keyProtected = value.trimmed() == QLatin1String("true");
            }
        } else if (reader.isEndElement()) {
            path.removeLast();
        }
    }
    if (reader.hasError() || fields.name.isEmpty())
        return false;
    if (!haveSsid)
        fields.ssid = fields.name.toUtf8();
    return !fields.ssid.isEmpty() && fields.ssid.size() <= 32;
}

bool settingsFromProfile(const ProfileFields& fields, const QString& interfaceName, const QString& uuid,
                         SettingsMap& settings, QString& why)
{
    const QString authentication = fields.authentication.isEmpty() ? QStringLiteral("open") : fields.authentication;
    const bool open = authentication.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0 &&
                      (fields.encryption.isEmpty() || fields.encryption.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0);
    const bool psk = authentication.compare(QLatin1String("WPA2PSK"), Qt::CaseInsensitive) == 0 ||
                     authentication.compare(QLatin1String("WPAPSK"), Qt::CaseInsensitive) == 0 ||
                     authentication.compare(QLatin1String("WPA3SAE"), Qt::CaseInsensitive) == 0;
    if (!open && !psk) {
        why = QStringLiteral("authentication %1 / encryption %2 is not stored by this service")
                  .arg(authentication, fields.encryption);
        return false;
    }
    if (psk && fields.keyMaterial.isEmpty()) {
        why = QStringLiteral("a shared-key profile without key material");
        return false;
    }
    settings.clear();
    settings[QStringLiteral("connection")] = QVariantMap{
        {QStringLiteral("id"), fields.name},
        {QStringLiteral("uuid"), uuid},
        {QStringLiteral("type"), QStringLiteral("802-11-wireless")},
        {QStringLiteral("autoconnect"), fields.autoConnect},
        {QStringLiteral("interface-name"), interfaceName},
    };
    QVariantMap wireless{{QStringLiteral("ssid"), fields.ssid}, {QStringLiteral("mode"), QStringLiteral("infrastructure")}};
    if (psk) {
        const bool sae = authentication.compare(QLatin1String("WPA3SAE"), Qt::CaseInsensitive) == 0;
        wireless[QStringLiteral("security")] = QStringLiteral("802-11-wireless-security");
        settings[QStringLiteral("802-11-wireless-security")] = QVariantMap{
            {QStringLiteral("key-mgmt"), sae ? QStringLiteral("sae") : QStringLiteral("wpa-psk")},
            {QStringLiteral("psk"), fields.keyMaterial},
        };
    }
    settings[QStringLiteral("802-11-wireless")] = wireless;
    settings[QStringLiteral("ipv4")] = QVariantMap{{QStringLiteral("method"), QStringLiteral("auto")}};
    settings[QStringLiteral("ipv6")] = QVariantMap{{QStringLiteral("method"), QStringLiteral("auto")}};
    QMap<QString, QString> owner;
    owner[QLatin1String(kOwnerKey)] = QLatin1String(kOwnerValue);
    settings[QStringLiteral("user")] = QVariantMap{{QStringLiteral("data"), QVariant::fromValue(owner)}};
    return true;
}

bool ownedByService(const SettingsMap& settings)
{
    const QVariant data = settings.value(QStringLiteral("user")).value(QStringLiteral("data"));
    return stringMap(data).value(QLatin1String(kOwnerKey)) == QLatin1String(kOwnerValue);
}

QString protectedKeyToken(const QString& uuid) { return kTokenPrefix + uuid; }

QString uuidOfProtectedKey(const QString& keyMaterial)
{
    const QString trimmed = keyMaterial.trimmed();
    return trimmed.startsWith(kTokenPrefix) ? trimmed.mid(kTokenPrefix.size()) : QString();
}

std::u16string profileFromSettings(const SettingsMap& settings)
{
    const QString name = settingText(settings, "connection", "id");
    const QByteArray ssid = bytes(settings.value(QStringLiteral("802-11-wireless")).value(QStringLiteral("ssid")));
    const QVariant autoconnect = settings.value(QStringLiteral("connection")).value(QStringLiteral("autoconnect"));
    const bool automatic = !autoconnect.isValid() || autoconnect.toBool(); // NetworkManager's default: yes
    const QString keyManagement = settingText(settings, "802-11-wireless-security", "key-mgmt");
    const QString uuid = settingText(settings, "connection", "uuid");

    QString text;
    QXmlStreamWriter out(&text);
    out.writeStartDocument();
    out.writeDefaultNamespace(kNamespace);
    out.writeStartElement(kNamespace, QStringLiteral("WLANProfile"));
    out.writeTextElement(QStringLiteral("name"), name);
    out.writeStartElement(QStringLiteral("SSIDConfig"));
    out.writeStartElement(QStringLiteral("SSID"));
    out.writeTextElement(QStringLiteral("hex"), QString::fromLatin1(ssid.toHex().toUpper()));
    QString printable = QString::fromUtf8(ssid);
    printable.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f\\x{fffd}]")));
    out.writeTextElement(QStringLiteral("name"), printable);
    out.writeEndElement();
    out.writeEndElement();
    out.writeTextElement(QStringLiteral("connectionType"), QStringLiteral("ESS"));
    out.writeTextElement(QStringLiteral("connectionMode"), automatic ? QStringLiteral("auto") : QStringLiteral("manual"));
    out.writeStartElement(QStringLiteral("MSM"));
    out.writeStartElement(QStringLiteral("security"));
    out.writeStartElement(QStringLiteral("authEncryption"));
    const bool psk = keyManagement == QLatin1String("wpa-psk") || keyManagement == QLatin1String("sae");
    const bool other = !psk && !keyManagement.isEmpty() && keyManagement != QLatin1String("none");
    out.writeTextElement(QStringLiteral("authentication"),
                         psk ? (keyManagement == QLatin1String("sae") ? QStringLiteral("WPA3SAE") : QStringLiteral("WPA2PSK"))
                             : other ? QStringLiteral("WPA2") : QStringLiteral("open"));
    out.writeTextElement(QStringLiteral("encryption"), psk || other ? QStringLiteral("AES") : QStringLiteral("none"));
    out.writeTextElement(QStringLiteral("useOneX"), other ? QStringLiteral("true") : QStringLiteral("false"));
    out.writeEndElement();
    if (psk) {
        out.writeStartElement(QStringLiteral("sharedKey"));
        out.writeTextElement(QStringLiteral("keyType"), QStringLiteral("passPhrase"));
        out.writeTextElement(QStringLiteral("protected"), QStringLiteral("true"));
        out.writeTextElement(QStringLiteral("keyMaterial"), protectedKeyToken(uuid));
        out.writeEndElement();
    }
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    return text.toStdU16String();
}

} // namespace wlanservice::nm
