/*
 * Reads the name and SSID out of a WLANProfile document, and swaps its key material between plain
 * and protected text. Both swaps find the key through one pattern and cut the text around it, so
 * the rest of the document keeps its exact characters. Protection XORs the key with a stream
 * derived from the secret and appends a four-byte check, which the reverse step recomputes to tell
 * whether the secret matches.
 */
#include "ProfileDocument.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

namespace wlanservice {

namespace {

const QLatin1String kBlobPrefix("51A7"); // marks key material protected by this service

// Hashes the secret with a block counter and joins the 32-byte digests until they cover the
// length: 40 bytes take two blocks, 64 bytes cut to 40. A length of zero gives an empty stream.
QByteArray keyStream(const std::string& secret, int length)
{
    QByteArray stream;
    for (quint32 block = 0; stream.size() < length; ++block) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(secret.data(), int(secret.size()));
        hash.addData(reinterpret_cast<const char*>(&block), sizeof block);
        stream += hash.result();
    }
    return stream.left(length);
}

QByteArray check(const std::string& secret, const QByteArray& plain)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(secret.data(), int(secret.size()));
    hash.addData("check", 5);
    hash.addData(plain);
    return hash.result().left(4);
}

// XOR undoes itself, so the same call with the same secret both protects and recovers.
QByteArray crypt(const std::string& secret, const QByteArray& in)
{
    const QByteArray stream = keyStream(secret, in.size());
    QByteArray out(in.size(), '\0');
    for (int i = 0; i < in.size(); ++i)
        out[i] = char(in[i] ^ stream[i]);
    return out;
}

// Groups: 1 protected's opening, 2 its value, 3 closing; 4 key material's opening, 5 value, 6 closing.
const QRegularExpression& keyPattern()
{
    // The lazy parts stop at the first closing keyMaterial tag, and the dot option lets the match
    // run across line breaks.
    static const QRegularExpression pattern(
        QStringLiteral("(<protected>\\s*)(true|false)(\\s*</protected>)(.*?<keyMaterial>)(.*?)(</keyMaterial>)"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

} // namespace

bool readProfileDocument(const std::u16string& xml, std::u16string& name, std::string& ssid)
{
    QXmlStreamReader reader(QString::fromStdU16String(xml));
    QStringList path;
    bool haveName = false;
    bool haveSsid = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path << reader.name().toString();
            if (path.size() == 1 && path.first() != QLatin1String("WLANProfile"))
                return false;
            const QString at = path.join(QLatin1Char('/'));
            if (!haveName && at == QLatin1String("WLANProfile/name")) {
                name = reader.readElementText().toStdU16String();
                // readElementText has already consumed the end tag, so the end-element branch will
                // not see it and the path is popped here.
                path.removeLast();
                haveName = true;
            } else if (!haveSsid && at == QLatin1String("WLANProfile/SSIDConfig/SSID/hex")) {
                const QByteArray bytes = QByteArray::fromHex(reader.readElementText().toLatin1());
                ssid = bytes.toStdString();
                path.removeLast();
                haveSsid = true;
            } else if (!haveSsid && at == QLatin1String("WLANProfile/SSIDConfig/SSID/name")) {
                ssid = reader.readElementText().toUtf8().toStdString();
                path.removeLast();
                haveSsid = true;
            }
        } else if (reader.isEndElement()) {
            path.removeLast();
        }
    }
    // Malformed XML ends the loop with an error set, perhaps after name or ssid was written, so
    // callers use them only on true.
    if (reader.hasError() || !haveName || name.empty())
        return false;
    if (!haveSsid)
        ssid = QString::fromStdU16String(name).toUtf8().toStdString();
    return true;
}

std::u16string protectKeyMaterial(const std::u16string& xml, const std::string& secret)
{
    const QString text = QString::fromStdU16String(xml);
    const QRegularExpressionMatch m = keyPattern().match(text);
    if (!m.hasMatch() || m.captured(2) != QLatin1String("false"))
        return xml;
    const QByteArray plain = m.captured(5).toUtf8();
    // An 8-byte key gives 4 prefix characters plus (8 + 4) * 2 hex digits, 28 in all.
    const QString blob = kBlobPrefix + QString::fromLatin1((crypt(secret, plain) + check(secret, plain)).toHex().toUpper());
    QString out = text.left(m.capturedStart(2)) + QStringLiteral("true") + m.captured(3) + m.captured(4) + blob +
                  text.mid(m.capturedStart(6));
    return out.toStdU16String();
}

bool unprotectKeyMaterial(const std::u16string& xml, const std::string& secret, std::u16string& out)
{
    const QString text = QString::fromStdU16String(xml);
    const QRegularExpressionMatch m = keyPattern().match(text);
    if (!m.hasMatch() || m.captured(2) != QLatin1String("true")) {
        out = xml;
        return true;
    }
    const QString blob = m.captured(5).trimmed();
    if (!blob.startsWith(kBlobPrefix))
        return false;
    const QByteArray raw = QByteArray::fromHex(blob.mid(kBlobPrefix.size()).toLatin1());
    if (raw.size() < 4)
        return false;
    const QByteArray plain = crypt(secret, raw.left(raw.size() - 4));
    // The check covers the plain key, so decryption comes first; out stays untouched on a
    // mismatch.
    if (check(secret, plain) != raw.right(4))
        return false;
    out = (text.left(m.capturedStart(2)) + QStringLiteral("false") + m.captured(3) + m.captured(4) +
           QString::fromUtf8(plain) + text.mid(m.capturedStart(6)))
              .toStdU16String();
    return true;
}

} // namespace wlanservice
