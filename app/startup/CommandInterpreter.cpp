/*
 * Takes a JSON command object through three stages: its settings items are applied, its keys are
 * filtered by the trust of the source, and the first command left is turned into calls on the
 * client core, the UI controller or a hook. The core and UI pointers start null and arrive through
 * setters, so the handlers test them before use. The bool that comes back belongs to that one
 * command; settings items do not count in it. Option values have the shape CommandParser writes: a
 * lone option carries an empty text, nested options form an object.
 */
#include "startup/CommandInterpreter.h"

#include "settings/ApplicationSettings.h"
#include "core/ClientCore.h"
#include "startup/CommandParser.h"
#include "ui/UIController.h"

#include <QJsonDocument>
#include <lol/QtStream.h>
#include <lol/lol.h>
#include <QSystemTrayIcon>

namespace {

// Missing keys, null, numbers and booleans give the fallback, but an empty string is text and
// stays empty. With the fallback "1", the number 0 becomes "1" while "" remains "".
QString asText(const QJsonValue& value, const QString& fallback = QString())
{
    return value.isString() ? value.toString() : fallback;
}

QJsonObject asObject(const QJsonValue& value) { return value.isObject() ? value.toObject() : QJsonObject(); }

// Reads text alone: "7000" gives 7000, the JSON number 7000 gives 0. Text that is no number, or is
// above 65535, gives 0 as well, because toUShort answers 0 on failure.
quint16 textPort(const QJsonValue& value)
{
    return value.isString() ? value.toString().toUShort() : 0;
}

// Unlike textPort(), takes a JSON number too, so "7000" and 7000 both give 7000.
quint16 port(const QJsonValue& value)
{
    if (value.isString())
        return value.toString().toUShort();
    return quint16(value.toInt());
}

QString sourceId(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // The empty id stands for "none given"; "-shareapp" and "-starthostflow" refuse it.
    if (value.isUndefined() || value.isNull())
        return QString();
    // Going through qint64 prints plain digits: 12345678 stays "12345678", where the default text
    // form of a double would be "1.23457e+07".
    return QString::number(qint64(value.toDouble()));
}

// The names that have a branch in runCommand(). A new command needs both: with the branch alone,
// handleCommandMap() would pass over its key.
const QStringList& knownCommands()
{
    static const QStringList commands = {"-F",           "-L",           "-O",        "-S",
                                         "-X",           "-action",      "-baseunitaddress",
                                         "-baseunitport", "-launchstartup", "-needrestart",
                                         "-passcode",    "-pausesharing", "-shareapp", "-show",
                                         "-snapshot",    "-starthostflow", "-stophostflow"};
    return commands;
}

} // namespace

CommandInterpreter::CommandInterpreter(Hooks hooks) : m_hooks(std::move(hooks)) {}

// An installer value that exists is used whatever it holds; the built-in text serves when there is
// none or no settings object can be had.
QString CommandInterpreter::defaultWiFiKey()
{
    ApplicationSettings* settings = m_hooks.settings ? m_hooks.settings() : nullptr;
    const QString key = QStringLiteral("DefaultBaseUnitWiFiKey");
    if (settings && settings->hasInstallerValue(key))
        return settings->readInstallerValue(key);
    return QStringLiteral("lumaportal");
}

// Text that is not valid JSON, or whose root is an array, becomes an empty object: nothing is
// applied, nothing runs and the answer is false.
bool CommandInterpreter::handleCommand(const QByteArray& text, bool trusted)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return handleCommandMap(document.isObject() ? document.object() : QJsonObject(), trusted);
}

bool CommandInterpreter::applySettingCommands(const QJsonObject& command)
{
    // The hook may be unset or may answer null. Both end as a null pointer here, and the setters
    // below are then skipped.
    ApplicationSettings* settings = m_hooks.settings ? m_hooks.settings() : nullptr;
    bool changed = false;
    if (command.contains(QStringLiteral("-minimized")) && settings) {
        settings->setMinimizedApp(true);
        changed = true;
    }
    const QString unpack = asText(command.value(QStringLiteral("-unpackapp")));
    if (!unpack.isEmpty() && settings) {
        settings->setPathUnpackApp(unpack);
        changed = true;
    }
    if (command.contains(QStringLiteral("-enablelogging"))) {
        const QJsonObject options = asObject(command.value(QStringLiteral("-enablelogging")));
        if (settings && options.contains(QStringLiteral("-loglevel")) &&
            asText(options.value(QStringLiteral("-loglevel"))).compare(QLatin1String("debug"), Qt::CaseInsensitive) == 0)
            settings->setHelpImproveUE(true);
        changed = true;
    }
    return changed;
}

// False for names that are no command at all, such as "-minimized", so a false answer does not
// mean that an untrusted source may run the key.
bool CommandInterpreter::runsOnlyWhenTrusted(const QString& key)
{
    return knownCommands().contains(key) && !CommandParser::forwardedCommands().contains(key.toUtf8());
}

bool CommandInterpreter::handleCommandMap(const QJsonObject& command, bool trusted)
{
    applySettingCommands(command);
    // Upper-case letters sort before lower-case ones, so a trusted {"-show":"","-F":""} runs "-F"
    // and leaves "-show" alone. From an untrusted source "-F" is logged and skipped, and "-show"
    // runs.
    for (auto it = command.begin(); it != command.end(); ++it) { // keys in ascending order
        const QString key = it.key();
        if (!trusted && runsOnlyWhenTrusted(key)) {
            // Only the key goes into the log, since the value may hold a passcode or a Wi-Fi key.
            LOL_INFO << "[CommandInterpreter] " << key << " from the command line is not run: a command line runs only "
                     << QString::fromUtf8(CommandParser::forwardedCommands().join(", "))
                     << " (the window or the local REST API does the rest)";
            continue;
        }
        // Drops the remaining keys, settings items and unknown names, without a log line. Past
        // this point an untrusted key is one of the forwarded commands.
        if (!trusted && !CommandParser::forwardedCommands().contains(key.toUtf8()))
            continue;
        // Returning here is what limits an object to one command: later keys are not tried, even
        // when this one answers false.
        if (knownCommands().contains(key))
            return runCommand(key, command);
    }
    return false;
}

// Gets the whole object as well as the key because the Base Unit address may be spread over two
// keys. False means refused, for want of a core, a UI or a usable argument; some branches answer
// true even when there was nobody to call.
bool CommandInterpreter::runCommand(const QString& key, const QJsonObject& command)
{
    const QJsonValue value = command.value(key);
    if (key == QLatin1String("-F")) {
        if (!m_core)
            return false;
        m_core->mpAddToDisplay(false);
        return true;
    }
    if (key == QLatin1String("-L"))
        return connect(asObject(value));
    if (key == QLatin1String("-O") || key == QLatin1String("-S")) {
        if (!m_core)
            return false;
        if (key == QLatin1String("-O"))
            m_core->mpSafeDisconnectFromBaseUnit();
        else
            m_core->mpRemoveFromDisplay();
        return true;
    }
    // Works at any stage of the start: without a core the hook ends the program.
    if (key == QLatin1String("-X")) {
        if (m_core)
            m_core->mpExitFromCommand();
        else if (m_hooks.exitWithoutCore)
            m_hooks.exitWithoutCore();
        return true;
    }
    if (key == QLatin1String("-action"))
        return action(asObject(value));
    if (key == QLatin1String("-baseunitaddress") || key == QLatin1String("-baseunitport"))
        return setBaseUnitAddress(command);
    if (key == QLatin1String("-launchstartup")) {
        // The text must be exactly "on" to switch it on; other text, the empty one included,
        // switches it off. A value that is not text counts as "on".
        if (ApplicationSettings* settings = m_hooks.settings ? m_hooks.settings() : nullptr)
            settings->setLaunchAtStartup(asText(value, QStringLiteral("on")) == QLatin1String("on"));
        return true;
    }
    if (key == QLatin1String("-needrestart")) {
        if (m_ui)
            emit m_ui->versionUpdateDetected();
        return true;
    }
    if (key == QLatin1String("-passcode")) {
        const QString passcode = asText(value);
        if (!m_core || passcode.isEmpty())
            return false;
        m_core->mpSetPasscodeForConnection(passcode);
        return true;
    }
    if (key == QLatin1String("-pausesharing")) {
        if (!m_ui)
            return false;
        const QVariant mode(asText(value, QStringLiteral("Auto")));
        return m_ui->invokeQMLFunction(QStringLiteral("appWindow"), QStringLiteral("clickPauseResume"),
                                       Q_ARG(QVariant, mode));
    }
    if (key == QLatin1String("-shareapp")) {
        const QString id = sourceId(asObject(value).value(QStringLiteral("-sourceID")));
        if (!m_ui || id.isEmpty())
            return false;
        m_ui->startContentShare(false, QStringLiteral("Window"), id);
        return true;
    }
    if (key == QLatin1String("-show")) {
        // Only the text "0" suppresses the window; {"-show":""} brings it up by acting like a
        // click on the tray icon.
        if (asText(value, QStringLiteral("1")) != QLatin1String("0") && m_ui)
            m_ui->mpOnSysTrayIconActivated(QSystemTrayIcon::Trigger);
        return true;
    }
    if (key == QLatin1String("-snapshot")) {
        const QJsonObject options = asObject(value);
        // "-log" must be present, but its value is not checked here: one that is not text reaches
        // the hook as an empty path.
        if (!options.contains(QStringLiteral("-log")) || !m_hooks.saveSnapshot)
            return false;
        return m_hooks.saveSnapshot(asText(options.value(QStringLiteral("-log"))));
    }
    if (key == QLatin1String("-starthostflow")) {
        const QString id = sourceId(asObject(value).value(QStringLiteral("-sourceID")));
        if (!m_ui || id.isEmpty())
            return false;
        // The host flow mark and the default layout are set before the meeting starts. The answer
        // of the layout call is not looked at, so the meeting is started either way.
        m_ui->setHostFlowUser(true);
        m_ui->invokeQMLFunction(QStringLiteral("hostFlowLayoutView"), QStringLiteral("applyDefaultLayout"));
        // quote() adds the quotation marks and escapes the id, so a quote inside it cannot break
        // the JSON. The id 42 gives {"sourceID":"42","sourceType":"Window"}.
        m_ui->onUcStartMeeting(QStringLiteral("{\"sourceID\":%1,\"sourceType\":\"Window\"}")
                                   .arg(QString::fromUtf8(CommandParser::quote(id.toUtf8()))));
        return true;
    }
    if (key == QLatin1String("-stophostflow")) {
        if (m_ui) {
            // Sharing ends while the user still counts as a host flow user; the mark is cleared
            // afterwards.
            m_ui->unShareUCMeetingIfPossible();
            m_ui->setHostFlowUser(false);
        }
        return true;
    }
    return false;
}

// Picks one way to connect, in this order: room name, Wi-Fi, given address, dongle. An object with
// both "-NAME" and "-IP" therefore connects by name and the address goes unused.
bool CommandInterpreter::connect(const QJsonObject& argument)
{
    if (!m_core)
        return false;
    // A client that is ready to share or sharing already has its connection, so a second "-L" is
    // refused and the running one stays.
    const auto state = m_core->mfGetAppState();
    if (state == IClientCore::READYTOSHARE || state == IClientCore::SHARING)
        return false;
    QString address;
    quint16 portNumber = 0;
    // The stored address and port are the starting point, so a lone "-C" changes the port and
    // keeps the address.
    m_core->mfGetBaseUnitAddress(address, portNumber);
    bool explicitAddress = false;
    if (argument.contains(QStringLiteral("-IP"))) {
        address = asText(argument.value(QStringLiteral("-IP")));
        explicitAddress = true;
    }
    if (argument.contains(QStringLiteral("-C"))) {
        portNumber = port(argument.value(QStringLiteral("-C")));
        explicitAddress = true;
    }
    const QString room = asText(argument.value(QStringLiteral("-NAME")));
    const QString ssid = asText(argument.value(QStringLiteral("-WiFi")));
    if (!room.isEmpty()) {
        if (!m_ui)
            return false;
        m_ui->connectByName(room);
        emit m_core->sgMRNameChanged();
        return true;
    }
    if (!ssid.isEmpty()) {
        // The default key is used only when "-WKey" is absent. An empty "-WKey" is passed on as an
        // empty key.
        const QString key = argument.contains(QStringLiteral("-WKey")) ? asText(argument.value(QStringLiteral("-WKey")))
                                                                      : defaultWiFiKey();
        m_core->mpDirectConnectToBaseunitWiFi(ssid, key);
        return false; // the connection has started all the same
    }
    if (explicitAddress && m_core->mfGetConnectionMethod() == IClientCore::HYBRID) {
        // In hybrid mode the address is stored first, because the dongle call takes none.
        m_core->mpSetBaseUnitAddress(address, portNumber);
        m_core->mpConnectToBaseUnitOverDongle();
        return true;
    }
    if (explicitAddress) {
        m_core->mpConnectToBaseUnitOverNetwork(address);
        return true;
    }
    m_core->mpConnectToBaseUnitOverDongle();
    return true;
}

// Accepts the nested form, the flat address and the flat port. The words "-baseunitaddress host
// -baseunitport 7000" reach it nested, as
// {"-baseunitaddress":{"-baseunitaddress":"host","-baseunitport":"7000"}}, since the parser
// repeats an option's name inside when it has both a value and children.
bool CommandInterpreter::setBaseUnitAddress(const QJsonObject& command)
{
    if (!m_core)
        return false;
    QString address;
    quint16 portNumber = 0;
    m_core->mfGetBaseUnitAddress(address, portNumber);
    const QString addressKey = QStringLiteral("-baseunitaddress");
    const QString portKey = QStringLiteral("-baseunitport");
    const QJsonValue value = command.contains(addressKey) ? command.value(addressKey) : command.value(portKey);
    if (value.isObject()) {
        const QJsonObject inner = value.toObject();
        // An object with neither key would only store the old values again, so it is refused
        // before the connection method is touched.
        if (!inner.contains(addressKey) && !inner.contains(portKey))
            return false;
        // Each part is replaced only if given; the other keeps its stored value.
        if (inner.contains(addressKey))
            address = asText(inner.value(addressKey));
        if (inner.contains(portKey))
            portNumber = textPort(inner.value(portKey));
    } else if (command.contains(addressKey)) {
        address = asText(value);
        // A flat address brings this fixed port with it; the stored port is not kept.
        portNumber = 6542;
    } else {
        portNumber = textPort(value);
    }
    const int method = m_core->mfGetConnectionMethod();
    // Hybrid and network are left as they are; another method is switched to network before the
    // address is stored.
    if (method != IClientCore::HYBRID && method != IClientCore::NETWORK)
        m_core->mpSetConnectionMethod(IClientCore::NETWORK);
    m_core->mpSetBaseUnitAddress(address, portNumber);
    return true;
}

// Calls a function of a named QML object with at most one argument. "-objectName" and
// "-actionName" win over "-object" and "-function" whenever present, so an empty "-objectName"
// makes the call fail even beside a good "-object".
bool CommandInterpreter::action(const QJsonObject& argument)
{
    QString object = asText(argument.value(QStringLiteral("-object")));
    if (argument.contains(QStringLiteral("-objectName")))
        object = asText(argument.value(QStringLiteral("-objectName")));
    QString function = asText(argument.value(QStringLiteral("-function")));
    if (argument.contains(QStringLiteral("-actionName")))
        function = asText(argument.value(QStringLiteral("-actionName")));
    const bool hasVar = argument.contains(QStringLiteral("-var0"));
    bool hasStr = argument.contains(QStringLiteral("-str0"));
    QString str = asText(argument.value(QStringLiteral("-str0")));
    // This one dialog function is called with a text argument even when the command has none; it
    // then gets an empty string.
    if (object == QLatin1String("userDialog") && function == QLatin1String("rightBtnClicked") && !hasStr) {
        hasStr = true;
        str.clear();
    }
    if (!m_ui || object.isEmpty() || function.isEmpty())
        return false;
    // "-var0" wins over "-str0". The two calls differ in the argument's type, which Qt matches
    // against the parameters of the function it invokes.
    if (hasVar) {
        const QVariant var(asText(argument.value(QStringLiteral("-var0"))));
        return m_ui->invokeQMLFunction(object, function, Q_ARG(QVariant, var));
    }
    if (hasStr)
        return m_ui->invokeQMLFunction(object, function, Q_ARG(QString, str));
    return m_ui->invokeQMLFunction(object, function);
}
