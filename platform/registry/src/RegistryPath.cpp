#include "registry/RegistryPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

#include <cstdlib>

namespace registry {

namespace {

QStringList splitKey(const QString& path)
{
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QStringList absoluteRoots(const char* variable, const QString& fallback)
{
    QStringList roots;
    const QString dirs = QString::fromLocal8Bit(qgetenv(variable));
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            roots << QDir::cleanPath(dir);
    }
    if (roots.isEmpty())
        roots << fallback;
    return roots;
}

bool isInstallerKey(const QString& organisation, const QString& application)
{
    return organisation.compare(QLatin1String("Velto"), Qt::CaseInsensitive) == 0
        && application.compare(QLatin1String("Lumaportal Installer"), Qt::CaseInsensitive) == 0;
}

// The machine file names of a key below its organisation's folder, the one whose values count at the
// front: "<App>.conf", or for the installer key the earlier packages' name without white space and
// then that former one.
QStringList machineFileNames(const QString& organisation, const QString& application)
{
    const QString former = application + QStringLiteral(".conf");
    if (isInstallerKey(organisation, application))
        return {QStringLiteral("lumaportal-installer.conf"), former};
    return {former};
}

const char* const kInstallerDropIns = "lumaportal-installer.conf.d";

// The installer key's drop-in files in the machine roots, in the order read: every "*.conf" file of
// <root>/<Org>/lumaportal-installer.conf.d, by name in byte order, a name of an earlier root hiding
// the same name in a later one; those the trust refuses go to skipped instead, with the reason.
void addDropIns(KeyLocation& location, const QStringList& roots, const QString& organisation, const FileTrust& trust)
{
    QMap<QByteArray, QString> byName; // QByteArray compares bytes: the order LC_ALL=C gives
    for (auto root = roots.crbegin(); root != roots.crend(); ++root) {
        const QDir folder(*root + QLatin1Char('/') + organisation + QLatin1Char('/') + QLatin1String(kInstallerDropIns));
        // As the shell's *.conf: the case as written, no hidden file; System for a link that leads
        // nowhere and what is no file, so that they are named as skipped.
        const QFileInfoList entries =
            folder.entryInfoList({QStringLiteral("*.conf")}, QDir::Files | QDir::System | QDir::CaseSensitive);
        for (const QFileInfo& entry : entries)
            byName.insert(QFile::encodeName(entry.fileName()), entry.filePath());
    }
    for (const QString& file : byName) {
        const QString why = trust.refusal(file);
        if (why.isEmpty())
            location.files << file;
        else
            location.skipped << QStringLiteral("\"%1\" (%2)").arg(file, why);
    }
}

} // namespace

QString userConfigRoot()
{
    const QString xdg = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::cleanPath(QString::fromLocal8Bit(qgetenv("HOME")) + QStringLiteral("/.config"));
}

QStringList machineConfigRoots()
{
    return absoluteRoots("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

QStringList packageDataRoots()
{
    return absoluteRoots("XDG_DATA_DIRS", QStringLiteral("/usr/share"));
}

KeyLocation locate(Hive hive, const QString& keyPath, const FileTrust& trust)
{
    KeyLocation location;
    location.hive = hive;
    location.readOnly = hive != Hive::CurrentUser;
    QStringList parts = splitKey(keyPath);
    // The machine's "SYSTEM\CurrentControlSet\..." (any case) is one file, System/CurrentControlSet.conf,
    // read-only like every machine key.
    if (hive == Hive::LocalMachine && parts.size() >= 2
        && parts.at(0).compare(QLatin1String("SYSTEM"), Qt::CaseInsensitive) == 0
        && parts.at(1).compare(QLatin1String("CurrentControlSet"), Qt::CaseInsensitive) == 0)
        parts = QStringList{QStringLiteral("Software"), QStringLiteral("System"), QStringLiteral("CurrentControlSet")}
            + parts.mid(2);
    if (parts.size() < 3 || parts.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
        return location;
    for (const QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return location; // a key name never walks out of the store's folder
    }
    const QString organisation = parts.at(1);
    const QStringList names = hive == Hive::LocalMachine ? machineFileNames(organisation, parts.at(2))
                                                         : QStringList{parts.at(2) + QStringLiteral(".conf")};
    location.group = parts.mid(3).join(QLatin1Char('/'));
    QStringList found; // the names the key's folder holds
    if (hive == Hive::CurrentUser) {
        location.folder = userConfigRoot() + QLatin1Char('/') + organisation;
    } else {
        const QStringList roots = hive == Hive::Package ? packageDataRoots() : machineConfigRoots();
        location.folder = roots.front() + QLatin1Char('/') + organisation;
        for (const QString& root : roots) {
            const QString folder = root + QLatin1Char('/') + organisation;
            for (const QString& name : names) {
                if (QFileInfo::exists(folder + QLatin1Char('/') + name))
                    found << name;
            }
            if (!found.isEmpty()) {
                location.folder = folder;
                break;
            }
        }
    }
    location.filePath = location.folder + QLatin1Char('/') + (found.isEmpty() ? names.front() : found.front());
    if (hive == Hive::CurrentUser) {
        location.files = QStringList{location.filePath};
    } else {
        for (auto name = found.crbegin(); name != found.crend(); ++name)
            location.files << location.folder + QLatin1Char('/') + *name;
    }
    if (hive == Hive::LocalMachine && isInstallerKey(organisation, parts.at(2))) {
        const QStringList roots = machineConfigRoots();
        location.dropInFolder = roots.front() + QLatin1Char('/') + organisation + QLatin1Char('/') + QLatin1String(kInstallerDropIns);
        addDropIns(location, roots, organisation, trust);
    }
    location.valid = true;
    return location;
}

KeyLocation locate(const QString& fullPath, const FileTrust& trust)
{
    QString path = fullPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = path.indexOf(QLatin1Char('/'));
    const QString hiveName = (slash < 0 ? path : path.left(slash)).toUpper();
    const QString rest = slash < 0 ? QString() : path.mid(slash + 1);
    if (hiveName == QLatin1String("HKEY_CURRENT_USER") || hiveName == QLatin1String("HKCU"))
        return locate(Hive::CurrentUser, rest, trust);
    if (hiveName == QLatin1String("HKEY_LOCAL_MACHINE") || hiveName == QLatin1String("HKLM"))
        return locate(Hive::LocalMachine, rest, trust);
    return KeyLocation();
}

std::string userScopeFile(const std::string& keyPath)
{
    std::string parts[3];
    size_t count = 0;
    std::string current;
    for (size_t i = 0; i <= keyPath.size() && count < 3; ++i) {
        const char c = i < keyPath.size() ? keyPath[i] : '\\';
        if (c == '\\' || c == '/') {
            if (!current.empty()) {
                if (current == "." || current == "..")
                    return std::string();
                parts[count++] = current;
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (count < 3)
        return std::string();
    std::string software = parts[0];
    for (char& c : software)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (software != "software")
        return std::string();
    std::string root;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        root = xdg;
    } else {
        const char* home = std::getenv("HOME");
        root = std::string(home ? home : "") + "/.config";
    }
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root + "/" + parts[1] + "/" + parts[2] + ".conf";
}

} // namespace registry
