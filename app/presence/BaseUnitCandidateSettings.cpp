/*
 * Builds the candidate rules once per call: each of the two registry values replaces its own list
 * only when at least one usable entry is left, so one may be set without the other.
 */
#include "presence/BaseUnitCandidateSettings.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <registry/RegistryKey.h>

#include <QRegularExpression>

namespace {

// Separators go wherever they stand and blanks only at the ends: " 0a:0b:0c" gives "0A0B0C", while
// "bad" gives an empty text, which the caller takes as unusable.
QString normalisedOui(QString text)
{
    text = text.trimmed();
    text.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    static const QRegularExpression sixHexDigits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return sixHexDigits.match(text).hasMatch() ? text.toUpper() : QString();
}

} // namespace

BaseUnitCandidateRules configuredBaseUnitCandidateRules()
{
    BaseUnitCandidateRules rules = BaseUnitCandidateRules::defaults();
    const registry::RegistryKey key(registry::Hive::LocalMachine, QStringLiteral("Software\\Velto\\Lumaportal Client"));
    const QVariant ouis = key.value(QStringLiteral("PresenceBaseUnitOuis"));
    if (ouis.isValid()) {
        std::vector<std::string> list;
        for (const QString& entry : ouis.toStringList()) {
            const QString oui = normalisedOui(entry);
            if (oui.isEmpty())
                LOL_WARNING << "[configuredBaseUnitCandidateRules] PresenceBaseUnitOuis entry is not six hex digits: "
                            << entry;
            else
                list.push_back(oui.toStdString());
        }
        if (!list.empty())
            rules.ouiList = list;
    }
    const QVariant prefixes = key.value(QStringLiteral("PresenceExcludedSsidPrefixes"));
    if (prefixes.isValid()) {
        std::vector<std::string> list;
        // An empty text is a prefix of every SSID, so it is dropped; other entries are kept as
        // read.
        for (const QString& entry : prefixes.toStringList())
            if (!entry.isEmpty())
                list.push_back(entry.toStdString());
        if (!list.empty())
            rules.excludedSsidPrefixes = list;
    }
    return rules;
}
