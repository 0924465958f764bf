#include "eds/EDSDataConnectionIv.h"

#include "streamcrypto/StreamCrypto.h"

#include <QRegularExpression>

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace edsdataconnection {

QByteArray parseIv(const QString& aText)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    if (!hex.match(aText).hasMatch())
        return QByteArray();
    return QByteArray::fromHex(aText.toLatin1());
}

bool applyIv(const QString& aSettingText)
{
    QByteArray iv = parseIv(aSettingText);
    if (iv.isEmpty()) {
        LOL_WARNING << "[edsdataconnection::applyIv] The setting " << kIvSetting
                    << " is not 32 hex digits; the default is used.";
        iv = parseIv(QString::fromLatin1(kDefaultIv));
    }
    return streamcrypto::setSymmetricEncryptionIv(iv);
}

} // namespace edsdataconnection
