#pragma once

#include <QString>
#include <QStringList>

// The start-up "Run" value of the user hive, kept as an XDG autostart desktop entry:
// $XDG_CONFIG_HOME/autostart/<name>.desktop, started by the desktop session at log-in.
namespace registry {

class AutostartEntry {
public:
    // name: file base name ("lumaportal"); displayName: the entry's Name= ("Lumaportal").
    AutostartEntry(const QString& name, const QString& displayName);

    QString filePath() const;
    bool exists() const;
    // Writes the entry: Exec= is the program in double quotes followed by the arguments, each
    // quoted as the desktop entry specification requires. False when the file cannot be written.
    bool write(const QString& program, const QStringList& arguments) const;
    bool remove() const;

    // One Exec= argument, quoted when it holds reserved characters, then escaped for the
    // desktop file's string syntax.
    static QString quoteExecArgument(const QString& argument, bool alwaysQuote = false);

private:
    QString m_name;
    QString m_displayName;
};

} // namespace registry
