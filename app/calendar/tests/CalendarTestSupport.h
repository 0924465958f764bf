#pragma once

// The calendar client's test peers: the python stand-in of the service (its settings, its journal,
// the script that lets the client start it under the service's name) and the registry files that
// tell whether Outlook is there.
#include <registry/RegistryKey.h>
#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace calendartest {

// Processes this test can see (in a process namespace of its own: the test's).
inline int processCount()
{
    return QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QRegularExpression(QStringLiteral("^[0-9]+$"))).size();
}

inline std::string fakeServiceScript()
{
    return testsupport::sourceDir() + "/app/calendar/tests/peers/fake_diaryfeed.py";
}

// The python stand-in's settings file and journal; the settings reach every stand-in started while
// this object lives (through the inherited environment).
class FakeService {
public:
    explicit FakeService(QJsonObject settings = {})
    {
        m_env.set("FAKE_DIARYFEED_CONFIG", m_config);
        configure(std::move(settings));
    }
    // Replaces the settings (the stand-in reads them for every request).
    void configure(QJsonObject settings)
    {
        settings.insert(QStringLiteral("journal"), QString::fromStdString(m_journal));
        QFile file(QString::fromStdString(m_config + ".new"));
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(settings).toJson());
        file.close();
        ::rename((m_config + ".new").c_str(), m_config.c_str());
        m_settings = settings;
    }
    void set(const QString& name, const QJsonValue& value)
    {
        QJsonObject settings = m_settings;
        settings.insert(name, value);
        configure(settings);
    }
    std::vector<QJsonObject> entries() const
    {
        std::vector<QJsonObject> out;
        QFile file(QString::fromStdString(m_journal));
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                out.push_back(QJsonDocument::fromJson(line).object());
        }
        return out;
    }
    // The requests to a path, in order (all paths when empty).
    std::vector<QJsonObject> requests(const QString& path = QString()) const
    {
        std::vector<QJsonObject> out;
        for (const QJsonObject& entry : entries()) {
            if (entry.contains(QStringLiteral("path")) && (path.isEmpty() || entry.value(QStringLiteral("path")).toString() == path))
                out.push_back(entry);
        }
        return out;
    }
    std::vector<QJsonObject> events(const QString& name) const
    {
        std::vector<QJsonObject> out;
        for (const QJsonObject& entry : entries()) {
            if (entry.value(QStringLiteral("event")).toString() == name)
                out.push_back(entry);
        }
        return out;
    }
    // Every request so far had the client's form (POST, fields in the query, empty body, the
    // form Content-Type); the faults found otherwise.
    std::string formFaults() const
    {
        std::string faults;
        for (const QJsonObject& request : requests()) {
            for (const QJsonValue& wrong : request.value(QStringLiteral("wrong")).toArray())
                faults += request.value(QStringLiteral("path")).toString().toStdString() + ": " + wrong.toString().toStdString() + "\n";
        }
        return faults;
    }
    // A script in the folder, named as the service's build, that runs the stand-in under that name.
    std::string install(const std::string& folder, const std::string& name) const
    {
        QDir().mkpath(QString::fromStdString(folder));
        const std::string path = folder + "/" + name;
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray("#!/bin/bash\nexec -a ") + name.c_str() + " /usr/bin/python3 '" + fakeServiceScript().c_str()
                   + "' \"$@\"\n");
        file.close();
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string folder() const { return m_dir.path(); }

private:
    testsupport::TempDir m_dir;
    std::string m_config = m_dir.file("config.json");
    std::string m_journal = m_dir.file("journal.jsonl");
    QJsonObject m_settings;
    testsupport::ScopedEnv m_env;
};

// The registry's files in a folder of the test: Outlook's profile and bitness as the client reads them.
class ScopedRegistry {
public:
    ScopedRegistry()
    {
        m_env.set("XDG_CONFIG_HOME", m_dir.file("user"));
        m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine"));
    }
    void outlookProfile()
    {
        registry::RegistryKey office(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Office\\16.0\\Outlook"));
        office.setValue(QStringLiteral("DefaultProfile"), QStringLiteral("Work"));
        office.setValue(QStringLiteral("Profiles/Work/Store"), 1);
        office.sync();
    }
    // "x64", "x86" or anything else.
    void outlookBitness(const std::string& bitness)
    {
        const std::string path = m_dir.file("machine") + "/Microsoft/Office.conf";
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write(("[16.0]\nOutlook\\Bitness=" + bitness + "\n").c_str());
    }
    void lastNativeAppPath(const std::string& program)
    {
        registry::RegistryKey installer(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Velto\\Lumaportal Installer"));
        installer.setValue(QStringLiteral("LastNativeAppPath"), QString::fromStdString(program));
        installer.sync();
    }
    void userSetting(const QString& name, const QString& value)
    {
        registry::RegistryKey client(QStringLiteral("HKEY_CURRENT_USER\\Software\\Velto\\Lumaportal Client"));
        client.setValue(name, value);
        client.sync();
    }

private:
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
};

} // namespace calendartest
