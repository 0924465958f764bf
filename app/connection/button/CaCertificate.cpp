#include "connection/button/CaCertificate.h"

#include <QFile>

namespace DatapumpComm {

std::string readCaCertificate()
{
    QFile file(QStringLiteral(":/caCertificate"));
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    const QByteArray content = file.readAll();
    const int end = content.indexOf('\0');
    return std::string(content.constData(), size_t(end < 0 ? content.size() : end));
}

} // namespace DatapumpComm
