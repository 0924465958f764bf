#pragma once

#include <QStringList>

#include <array>
#include <cstdint>

// How the maker's Base Unit radios are told apart in a Wi-Fi scan: the IEEE OUI that marks the Base
// Unit element of a beacon, and the OUIs (first three bytes of the radio address, six upper-case hex
// digits) of the Base Units' own radios. The built-in values are placeholders from the locally
// administered range; a deployment names the maker's values in the machine-scope settings.
struct BaseUnitRadioIds {
    std::array<std::uint8_t, 3> beaconOui;
    QStringList ouiList;
};

// The placeholders: beacon OUI 02:4C:50, radio OUIs "02A0C1" to "02A0C7".
BaseUnitRadioIds defaultBaseUnitRadioIds();

// The placeholders, replaced by the machine-scope values of "Software\Velto\Lumaportal Client":
// "BaseUnitBeaconOui" (six hex digits) and "BaseUnitRadioOuis" (a list of six-hex-digit texts).
// Malformed values are ignored with a warning; an empty or wholly malformed list keeps the default.
BaseUnitRadioIds configuredBaseUnitRadioIds();

// Six hex digits (any case, optional ':' or '-' between the bytes) as upper-case text; empty when
// malformed.
QString normalisedOui(const QString& text);
