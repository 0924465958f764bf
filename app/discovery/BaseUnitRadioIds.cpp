/*
 * Builds the radio identifiers by starting from built-in values and letting registry settings
 * override the beacon OUI and the radio list independently. Both settings pass through the same
 * normalisation, so stored texts compare equal whatever their case or separators.
 */
#include "discovery/BaseUnitRadioIds.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <registry/RegistryKey.h>

#include <QRegularExpression>

BaseUnitRadioIds defaultBaseUnitRadioIds()
{
    BaseUnitRadioIds ids;
    ids.beaconOui = {0x02, 0x4C, 0x50};
    ids.ouiList = QStringList{"02A0C1", "02A0C2", "02A0C3", "02A0C4", "02A0C5", "02A0C6", "02A0C7"};
    return ids;
}

QString normalisedOui(const QString& text)
{
    QString digits = text.trimmed();
    // Separators are dropped wherever they stand, not just between bytes: "02:a0-c1" becomes
    // "02a0c1", then "02A0C1".
    digits.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    static const QRegularExpression sixHexDigits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return sixHexDigits.match(digits).hasMatch() ? digits.toUpper() : QString();
}

BaseUnitRadioIds configuredBaseUnitRadioIds()
{
    BaseUnitRadioIds ids = defaultBaseUnitRadioIds();
    const registry::RegistryKey key(registry::Hive::LocalMachine, QStringLiteral("Software\\Velto\\Lumaportal Client"));
    const QVariant beacon = key.value(QStringLiteral("BaseUnitBeaconOui"));
    if (beacon.isValid()) {
        const QString oui = normalisedOui(beacon.toString());
        if (oui.isEmpty()) {
            LOL_WARNING << "[configuredBaseUnitRadioIds] BaseUnitBeaconOui is not six hex digits: "
                        << beacon.toString();
        } else {
            // Two digits make one byte: "024C50" gives 0x02, 0x4C, 0x50. The six-digit check above
            // means toUInt cannot fail here.
            for (int i = 0; i < 3; ++i)
                ids.beaconOui[size_t(i)] = std::uint8_t(oui.mid(i * 2, 2).toUInt(nullptr, 16));
        }
    }
    const QVariant radios = key.value(QStringLiteral("BaseUnitRadioOuis"));
    if (radios.isValid()) {
        QStringList list;
        for (const QString& entry : radios.toStringList()) {
            const QString oui = normalisedOui(entry);
            if (oui.isEmpty())
                LOL_WARNING << "[configuredBaseUnitRadioIds] BaseUnitRadioOuis entry is not six hex digits: " << entry;
            else
                list << oui;
        }
        // The configured list replaces the defaults instead of extending them: one valid entry
        // among bad ones leaves a list of one.
        if (!list.isEmpty())
            ids.ouiList = list;
    }
    return ids;
}
