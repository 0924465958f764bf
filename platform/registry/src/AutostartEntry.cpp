/*
 * Writes, finds and deletes one desktop entry in the user's autostart folder. The path is worked
 * out from the name and the environment on each call, so the object keeps no file open and does
 * not remember whether the entry exists. write() passes the program and each argument through
 * quoteExecArgument(), joins them with spaces and replaces the file in one step.
 */
#include "registry/AutostartEntry.h"

#include "registry/RegistryPath.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace registry {

AutostartEntry::AutostartEntry(const QString& name, const QString& displayName)
    : m_name(name)
    , m_displayName(displayName)
{
}

QString AutostartEntry::filePath() const
{
    return userConfigRoot() + QStringLiteral("/autostart/") + m_name + QStringLiteral(".desktop");
}

bool AutostartEntry::exists() const
{
    return QFile::exists(filePath());
}

// Works in two layers: shell-like quoting first, then the escapes of the desktop file. The
// argument $5 becomes "\$5" in the first and "\\$5" in the second, quotes included.
QString AutostartEntry::quoteExecArgument(const QString& argument, bool alwaysQuote)
{
    // Reserved characters force quoting; inside quotes ", `, $ and \ take a backslash.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument must be written as a pair of quotes, or it would vanish between the spaces
    // of the command line.
    bool quote = alwaysQuote || argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString text;
    if (quote) {
        text += QLatin1Char('"');
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                text += QLatin1Char('\\');
            text += c;
        }
        text += QLatin1Char('"');
    } else {
        text = argument;
    }
    // A percent sign starts a field code in Exec=, quoted or not, so 100% is written as 100%%.
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The desktop file's string syntax escapes backslashes once more.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // These come after the doubling of backslashes, which would otherwise double the backslash
    // each of them adds.
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return text;
}

bool AutostartEntry::write(const QString& program, const QStringList& arguments) const
{
    QStringList exec{quoteExecArgument(program, true)};
    for (const QString& argument : arguments)
        exec << quoteExecArgument(argument);
    // Both texts go into one arg() call, which fills the places in a single pass; with chained
    // calls a %2 inside the display name would be taken for a place.
    QString content = QStringLiteral("[Desktop Entry]\n"
                                     "Type=Application\n"
                                     "Name=%1\n"
                                     "Exec=%2\n"
                                     "Terminal=false\n"
                                     "X-GNOME-Autostart-enabled=true\n")
                          .arg(m_displayName, exec.join(QLatin1Char(' ')));
    QDir().mkpath(userConfigRoot() + QStringLiteral("/autostart"));
    // QSaveFile writes to a temporary file and renames it on commit(). A failed write makes
    // commit() return false and leaves an earlier entry as it was.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content.toUtf8());
    return file.commit();
}

bool AutostartEntry::remove() const
{
    // An entry that is not there counts as removed, so a repeated call succeeds.
    return !exists() || QFile::remove(filePath());
}

} // namespace registry
