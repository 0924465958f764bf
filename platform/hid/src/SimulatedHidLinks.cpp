/*
 * Builds the list of simulated devices from the current user's registry settings, one subkey for
 * each device. Numbers that are missing or do not parse take a default, and a subkey without a
 * path is skipped.
 */
#include "hid/SimulatedHidLinks.h"

#include <registry/RegistryKey.h>

#include <QString>
#include <QStringList>

#include <algorithm>

namespace rawhid {

const char* const kSimulatedHidKey = "Software\\Velto\\Lumaportal Client\\SimulatedHid";

namespace {
// Base 0 lets the prefix choose the notation: "0x2F4E" gives 12110, "010" is octal and gives 8.
// Empty text does not parse and gives the fallback.
long long number(const registry::RegistryKey& key, const char* name, long long fallback)
{
    const QString text = key.value(QString::fromLatin1(name)).toString().trimmed();
    bool ok = false;
    const long long value = text.toLongLong(&ok, 0);
    return ok ? value : fallback;
}
} // namespace

std::vector<SimulatedHidLink> simulatedHidLinks()
{
    std::vector<SimulatedHidLink> links;
    const QString base = QString::fromLatin1(kSimulatedHidKey);
    const registry::RegistryKey root(registry::Hive::CurrentUser, base);
    QStringList names = root.subKeyNames();
    // Sorted by name, so the order of devices is fixed, and with it which one hid_open takes when
    // no path is given.
    names.sort();
    for (const QString& name : names) {
        const registry::RegistryKey key(registry::Hive::CurrentUser, base + QLatin1Char('\\') + name);
        SimulatedHidLink link;
        link.path = key.value(QStringLiteral("Path")).toString().toStdString();
        if (link.path.empty())
            continue;
        link.vendorId = uint16_t(number(key, "VendorId", 0));
        link.productId = uint16_t(number(key, "ProductId", 0));
        link.usagePage = int(number(key, "UsagePage", 0));
        link.usage = int(number(key, "Usage", 0));
        // Held between 2 (the ID and one byte of body) and 1048576, the cap that
        // parseReportDescriptor uses too; a configured 0 becomes 2.
        link.inputReportLength = int(std::max(2LL, std::min(number(key, "InputReportLength", 16385), 1LL << 20)));
        link.outputReportLength = int(std::max(2LL, std::min(number(key, "OutputReportLength", 65), 1LL << 20)));
        links.push_back(link);
    }
    return links;
}

} // namespace rawhid
