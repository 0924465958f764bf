#include "button/link/ButtonIds.h"

#include <registry/RegistryKey.h>

namespace {
uint16_t idValue(const registry::RegistryKey& key, const char* name, int fallback)
{
    bool ok = false;
    const long value = key.value(QString::fromLatin1(name)).toString().trimmed().toLong(&ok, 0);
    return ok && value > 0 && value <= 0xFFFF ? uint16_t(value) : uint16_t(fallback);
}
} // namespace

ButtonIds buttonIds()
{
    const registry::RegistryKey key(registry::Hive::CurrentUser, QStringLiteral("Software\\Velto\\Lumaportal Client\\Button"));
    ButtonIds ids;
    ids.vendorId = idValue(key, "VendorId", kButtonVendorId);
    ids.gen2ProductId = idValue(key, "Gen2ProductId", kButtonGen2ProductId);
    ids.gen3ProductId = idValue(key, "Gen3ProductId", kButtonGen3ProductId);
    ids.gen4ProductId = idValue(key, "Gen4ProductId", kButtonGen4ProductId);
    return ids;
}
