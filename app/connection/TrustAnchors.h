#pragma once

#include <QByteArray>
#include <QString>

// Where the client's trust anchors come from. A deployment names its own CA through machine-scope
// values of the installer key "Software\Velto\Lumaportal Installer" (PEM file paths), read as the
// publisher certificate is; the user's scope is never consulted, so no user-writable file can add a
// trusted CA. Without a value the built-in resource holds: the product CA supplied at build time, by
// default a placeholder whose key does not exist (then no Base Unit is trusted).
// Any thread: every call opens the machine store afresh.
class TrustAnchors {
public:
    // "BaseUnitCACertificate" when set, else ":/caCertificate".
    static QString baseUnitCaSource();
    // "RoomDockChainCertificate" when set, else ":/flux9_ChainCertificate".
    static QString roomDockChainSource();
    // The PEM text of baseUnitCaSource(); empty, with an error line, when it cannot be read: a CA the
    // deployment named but that is missing never falls back to the built-in one.
    static QByteArray baseUnitCaCertificate();
};
