#include "connection/TrustAnchors.h"

#include "connection/EDSAbstractConnectionTLSChannel.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <registry/RegistryKey.h>

#include <QFile>

namespace {

QString configuredOr(const QString& valueName, const QString& builtIn)
{
    const registry::RegistryKey installer(registry::Hive::LocalMachine,
                                          QStringLiteral("Software\\Velto\\Lumaportal Installer"));
    const QString configured = installer.value(valueName).toString();
    return configured.isEmpty() ? builtIn : configured;
}

} // namespace

QString TrustAnchors::baseUnitCaSource()
{
    return configuredOr(QStringLiteral("BaseUnitCACertificate"), QStringLiteral(":/caCertificate"));
}

QString TrustAnchors::roomDockChainSource()
{
    return configuredOr(QStringLiteral("RoomDockChainCertificate"), QStringLiteral(":/flux9_ChainCertificate"));
}

QByteArray TrustAnchors::baseUnitCaCertificate()
{
    static const bool resources = [] {
        EDSAbstractConnectionTLSChannel::initResources(); // ":/caCertificate" of this static library
        return true;
    }();
    (void)resources;
    const QString source = baseUnitCaSource();
    QFile file(source);
    const QByteArray pem = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (pem.isEmpty())
        LOL_ERROR << "[TrustAnchors::baseUnitCaCertificate] The Base Unit CA " << source
                  << " cannot be read; no Base Unit is trusted";
    else
        LOL_DEBUG << "[TrustAnchors::baseUnitCaCertificate] Base Unit CA from " << source;
    return pem;
}
