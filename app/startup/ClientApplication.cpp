#include "startup/ClientApplication.h"

#include "settings/ApplicationSettings.h"
#include "core/ClientCore.h"
#include "startup/CommandInterpreter.h"
#include "startup/CommandParser.h"
#include "startup/IPCForCommandLine.h"
#include "startup/AppTypeDetector.h"
#include "sslogger/SSLogger.h"
#include "sslogger/SSUnit.h"
#include "ui/UIController.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDir>
#include <QJsonObject>
#include <QStandardPaths>

namespace {
ClientApplication* g_instance = nullptr;

// Depth first, keys in order; the first key equal to the name wins.
bool findSnapshotObject(const QJsonObject& object, const QString& name, QJsonObject& found)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == name) {
            found = it.value().toObject();
            return true;
        }
        if (it.value().isObject() && findSnapshotObject(it.value().toObject(), name, found))
            return true;
    }
    return false;
}
} // namespace

ClientApplication::ClientApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    g_instance = this;
    setInstance(this);
    CommandInterpreter::Hooks hooks;
    hooks.settings = [this] { return getApplicationSettings(); };
    hooks.saveSnapshot = [this](const QString& path) { return saveSnapshotLog(path); };
    hooks.exitWithoutCore = [] { QCoreApplication::exit(0); };
    m_interpreter = std::make_unique<CommandInterpreter>(hooks);
    takeCommandLine(argc, argv);
}

ClientApplication::~ClientApplication()
{
    m_settings.reset();
    m_commandLine.reset();
    g_instance = nullptr;
    setInstance(nullptr);
}

ClientApplication* ClientApplication::instance() { return g_instance; }

void ClientApplication::takeCommandLine(int argc, char** argv)
{
    auto parser = std::make_unique<CommandParser>();
    parser->parse(argc, argv);
    QList<int> consumed;
    for (int i = 0; i < parser->size(); ++i) {
        const QJsonObject item = QJsonDocument::fromJson(parser->jsonAt(i)).object();
        if (CommandInterpreter::isActionCommand(item) || m_interpreter->applySettingCommands(item))
            consumed << i;
    }
    for (int i = int(consumed.size()) - 1; i >= 0; --i)
        parser->removeAt(consumed.at(i));
    if (parser->size() > 0)
        m_commandLine = std::move(parser);
}

ApplicationSettings* ClientApplication::getApplicationSettings()
{
    if (!m_settings) {
        try {
            auto settings = std::make_unique<ApplicationSettings>();
            settings->init();
            m_settings = std::move(settings);
        } catch (const std::exception& error) {
            LOL_ERROR << "[ClientApplication::getApplicationSettings] " << error.what();
            return nullptr;
        }
    }
    return m_settings.get();
}

void ClientApplication::setClientCore(ClientCore* core)
{
    m_clientCore = core;
    m_interpreter->setClientCore(core);
}

void ClientApplication::setUIController(UIController* ui)
{
    m_uiController = ui;
    m_interpreter->setUIController(ui);
}

int ClientApplication::keptCommandCount() const { return m_commandLine ? m_commandLine->size() : 0; }

bool ClientApplication::forwardCommandLine(IPCForCommandLine* channel)
{
    if (!channel || !m_commandLine)
        return true;
    for (int i = 0; i < m_commandLine->size(); ++i) {
        if (!channel->sendMessage(m_commandLine->jsonAt(i)))
            return false;
    }
    m_commandLine.reset();
    return true;
}

void ClientApplication::mpOnRecvDataFromIPC(QByteArray data) { (void)mpHandleCommand(data, false); }

bool ClientApplication::mpHandleCommand(const QByteArray& text, bool trusted)
{
    return m_interpreter->handleCommand(text, trusted);
}

QJsonDocument ClientApplication::buildUISnapshot()
{
    if (!m_uiController)
        return QJsonDocument();
    std::unique_ptr<SSLogger::SSUnit> unit(SSLogger::createUnit("root"));
    m_uiController->mfSnapshot(unit.get());
    return QJsonDocument(unit->toJsonObject());
}

QByteArray ClientApplication::queryUIProperty(const QByteArray& objectName, const QByteArray& propertyName)
{
    if (!m_queryLock.tryLock())
        return QByteArrayLiteral("{\"Error\":\"BUSY\"}");
    QByteArray answer;
    if (propertyName == "screenRect" && m_uiController) {
        // Not a property: where the item shows on the screen, for automation that clicks it.
        const QRect r = m_uiController->uiObjectScreenRect(QString::fromUtf8(objectName));
        answer = r.isEmpty() ? QByteArrayLiteral("{\"Error\":\"NOT SHOWN\"}")
                             : QJsonDocument(QJsonObject{{QStringLiteral("screenRect"),
                                                          QJsonObject{{QStringLiteral("x"), r.x()},
                                                                      {QStringLiteral("y"), r.y()},
                                                                      {QStringLiteral("width"), r.width()},
                                                                      {QStringLiteral("height"), r.height()}}}})
                                   .toJson(QJsonDocument::Compact);
        m_queryLock.unlock();
        return answer;
    }
    const QJsonDocument snapshot = buildUISnapshot();
    QJsonObject found;
    if (snapshot.isNull()) {
        LOL_ERROR << "[ClientApplication::queryUIProperty] Query failed.";
        answer = QByteArrayLiteral("{\"Error\":\"QUERY FAILED\"}");
    } else if (!findSnapshotObject(snapshot.object(), QString::fromUtf8(objectName), found)) {
        answer = QByteArrayLiteral("{\"Error\":\"NOT FOUND OBJECT\"}");
    } else if (propertyName.isEmpty() || propertyName == "all") {
        answer = QJsonDocument(found).toJson(QJsonDocument::Compact);
    } else if (found.contains(QString::fromUtf8(propertyName))) {
        const QString key = QString::fromUtf8(propertyName);
        answer = QJsonDocument(QJsonObject{{key, found.value(key)}}).toJson(QJsonDocument::Compact);
    } else {
        answer = QByteArrayLiteral("{\"Error\":\"NOT FOUND PROPERTY\"}");
    }
    m_queryLock.unlock();
    return answer;
}

QString ClientApplication::getLogFilePath()
{
    if (m_logFilePath.isEmpty()) {
        const QString folder = QStandardPaths::standardLocations(QStandardPaths::AppLocalDataLocation).value(0);
        QDir().mkpath(folder);
        ApplicationSettings* settings = getApplicationSettings();
        const QString name = settings ? settings->getLogFileName() : QStringLiteral("lumaportal.log");
        m_logFilePath = QDir(folder).filePath(name);
    }
    return m_logFilePath;
}

QStringList ClientApplication::getLogFileList()
{
    const QDir folder(QStandardPaths::standardLocations(QStandardPaths::AppLocalDataLocation).value(0));
    ApplicationSettings* settings = getApplicationSettings();
    QString pattern = settings ? settings->getLogFileName() : QStringLiteral("lumaportal.log");
    const int dot = pattern.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        pattern.insert(dot, QLatin1Char('*'));
    QStringList files;
    for (const QFileInfo& entry :
         folder.entryInfoList({pattern, QStringLiteral("calendar*.log"), QStringLiteral("sonichandoff*.log")},
                              QDir::Files | QDir::Dirs | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot))
        files << entry.absoluteFilePath();
    return files;
}

bool ClientApplication::saveSnapshotLog(const QString& path)
{
    try {
        QList<SSLogger::SSUnit*> units;
        if (m_clientCore) {
            units << SSLogger::createUnit("core");
            m_clientCore->dumpState(units.back());
        }
        if (m_uiController) {
            units << SSLogger::createUnit("uicontroller");
            m_uiController->mfSnapshot(units.back());
        }
        if (ApplicationSettings* settings = getApplicationSettings()) {
            units << SSLogger::createUnit("settings");
            settings->dumpState(units.back());
        }
        if (units.isEmpty())
            return false;
        const bool ok = SSLogger::dumpToFile(path, units);
        qDeleteAll(units);
        return ok;
    } catch (...) {
        qDebug("DO saveSnapshotLog failed");
        return false;
    }
}
