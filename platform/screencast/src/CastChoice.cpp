/*
 * Writes a kept choice as one line of text, reads it back, and picks the token for a start. The
 * line is kind, percent-encoded token and optional name, split by single spaces.
 */
#include "screencast/CastChoice.h"

#include <QUrl>

namespace platform::screencast {

QString CastChoice::record() const
{
    if (!kept())
        return QString();
    // Encoding leaves no space in the token, so the line's second space ends it: "a b" is written
    // as a%20b.
    QString line = kind + QLatin1Char(' ') + QString::fromLatin1(QUrl::toPercentEncoding(token));
    if (!name.isEmpty())
        line += QLatin1Char(' ') + name;
    return line;
}

CastChoice CastChoice::fromRecord(const QString& record)
{
    const int afterKind = record.indexOf(QLatin1Char(' '));
    if (afterKind <= 0)
        return {};
    CastChoice choice;
    choice.kind = record.left(afterKind);
    if (choice.kind != QLatin1String("screen") && choice.kind != QLatin1String("window"))
        return {};
    const int afterToken = record.indexOf(QLatin1Char(' '), afterKind + 1);
    const QString token = afterToken < 0 ? record.mid(afterKind + 1) : record.mid(afterKind + 1, afterToken - afterKind - 1);
    choice.token = QUrl::fromPercentEncoding(token.toLatin1());
    // The name is the rest of the line, so it may hold spaces itself.
    if (afterToken >= 0)
        choice.name = record.mid(afterToken + 1);
    return choice.kept() ? choice : CastChoice();
}

QString CastChoice::tokenForStart(const CastChoice& kept, const CastChoice& share, bool newChoiceAsked)
{
    if (newChoiceAsked)
        return QString();
    if (share.made())
        return share.token;
    return kept.token;
}

} // namespace platform::screencast
