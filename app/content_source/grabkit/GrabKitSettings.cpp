#include "content_source/grabkit/GrabKitSettings.h"

#include <registry/RegistryKey.h>

namespace grabkit {

GrabKitSettings GrabKitSettings::read()
{
    GrabKitSettings s;
    registry::RegistryKey key(registry::Hive::CurrentUser, QStringLiteral("Software\\TOLVI\\GrabKit"));
    if (!key.location().valid)
        return s;
    auto dword = [&](const char* name, int fallback) {
        bool ok = false;
        const int v = key.value(QString::fromLatin1(name), fallback).toInt(&ok);
        return ok ? v : fallback;
    };
    s.disableAcceleration = 1; // the systems this runs on all count as Vista or later
    s.disableDesktopComposition = dword("DisableDesktopComposition", 1);
    s.enableCaptureAlgorithm = dword("EnableCaptureAlgoritm", 0);
    s.defaultWidth = dword("DefaultResolution.Width", -1);
    s.defaultHeight = dword("DefaultResolution.Height", -1);
    return s;
}

} // namespace grabkit
