/*
 * Writes and reads the XML texts of the classic control protocol without keeping any state. Short
 * requests come from fixed templates whose inserted values are escaped by hand, while texts with
 * free or copied content are built as a QDomDocument, which escapes attribute values itself.
 * Incoming text goes through parseMessage, whose result tells the kind of message and carries the
 * matching fields; addToDisplayOutcome and isAcceptablePrefix then judge the error and prefix
 * values it delivered.
 */
#include "connection/ClassicMessages.h"

namespace classic {

namespace {

// Needed because the fixed templates put attribute values in single quotes, which toHtmlEscaped()
// leaves alone. The apostrophe has to be replaced last, or the ampersand of its entity would be
// escaped again. O'Neil & Co becomes O&apos;Neil &amp; Co.
QString escapeSingleQuoted(const QString& value)
{
    QString out = value.toHtmlEscaped(); // & < > "
    out.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    return out;
}

// Only the exact text "true" counts; a missing attribute, "1" or "True" reads as false.
bool isTrue(const QDomElement& element, const QString& attribute)
{
    return element.attribute(attribute, QStringLiteral("false")) == QLatin1String("true");
}

QDomElement firstChild(const QDomElement& parent, const QString& name)
{
    return parent.firstChildElement(name);
}

} // namespace

QString handshakeMessage(const QString& userName, const QString& version)
{
    // Both values go into one arg() call, which fills the places in a single pass. With two
    // chained calls, a user name containing %2 would have the version inserted into it.
    return QStringLiteral("<Velto><Action command='handshake' userName='%1' version='%2'/></Velto>")
        .arg(escapeSingleQuoted(userName), escapeSingleQuoted(version));
}

QString addToDisplayMessage(bool meOnly)
{
    return QStringLiteral("<Velto><Action command='addToDisplay' meOnly='%1'/></Velto>")
        .arg(meOnly ? QStringLiteral("true") : QStringLiteral("false"));
}

QString removeFromDisplayMessage()
{
    return QStringLiteral("<Velto><Action command='removeFromDisplay'/></Velto>");
}

QString showMessageMessage(const QString& title, const QString& message)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Velto"));
    document.appendChild(root);
    QDomElement action = document.createElement(QStringLiteral("Action"));
    action.setAttribute(QStringLiteral("command"), QStringLiteral("showMessage"));
    action.setAttribute(QStringLiteral("title"), title);
    action.setAttribute(QStringLiteral("message"), message);
    root.appendChild(action);
    return document.toString(1);
}

QString statusNotificationMessage(const QString& serialNumber, const QString& macAddress,
                                  const QString& dongleFirmwareVersion, const QString& userName)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Velto"));
    document.appendChild(root);
    QDomElement notify = document.createElement(QStringLiteral("Notify"));
    root.appendChild(notify);
    QDomElement action = document.createElement(QStringLiteral("Action"));
    action.setAttribute(QStringLiteral("command"), QStringLiteral("getStatus"));
    notify.appendChild(action);
    QDomElement result = document.createElement(QStringLiteral("Result"));
    result.setAttribute(QStringLiteral("serialNumber"), serialNumber);
    result.setAttribute(QStringLiteral("macAddress"), macAddress);
    result.setAttribute(QStringLiteral("dongleFirmwareVersion"), dongleFirmwareVersion);
    result.setAttribute(QStringLiteral("userName"), userName);
    notify.appendChild(result);
    return document.toString(1);
}

QString executedResultMessage(const QDomElement& receivedAction, bool executed)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Velto"));
    document.appendChild(root);
    QDomElement notify = document.createElement(QStringLiteral("Notify"));
    root.appendChild(notify);
    // The received element belongs to another document, so it has to be imported, here with all
    // its children, before it can be appended. A null action leaves a Notify with only its Result.
    if (!receivedAction.isNull())
        notify.appendChild(document.importNode(receivedAction, true));
    QDomElement result = document.createElement(QStringLiteral("Result"));
    result.setAttribute(QStringLiteral("executed"), executed ? QStringLiteral("true") : QStringLiteral("false"));
    notify.appendChild(result);
    return document.toString(1);
}

// Looks only at the first child element of the root; later siblings are not read. Each early
// return hands back the kind as it stands, which is Ignored until a known command has been
// recognised.
ReceivedMessage parseMessage(const QString& text)
{
    ReceivedMessage message;
    if (!message.document.setContent(text))
        return message;
    const QDomElement first = message.document.documentElement().firstChildElement();
    if (first.isNull())
        return message;

    if (first.tagName() == QLatin1String("Action")) {
        const QString command = first.attribute(QStringLiteral("command"));
        // Set before the command is checked, so even an unknown command comes back with its action
        // filled in while the kind stays Ignored.
        message.action = first;
        if (command == QLatin1String("setPrefix")) {
            message.kind = ReceivedMessage::SetPrefix;
            message.prefix = first.attribute(QStringLiteral("prefix"));
        } else if (command == QLatin1String("getStatus")) {
            message.kind = ReceivedMessage::GetStatus;
        }
        return message;
    }
    if (first.tagName() != QLatin1String("Notify"))
        return message;
    const QDomElement action = firstChild(first, QStringLiteral("Action"));
    const QDomElement result = firstChild(first, QStringLiteral("Result"));
    if (action.isNull() || result.isNull())
        return message;
    message.action = action;
    const QString command = action.attribute(QStringLiteral("command"));
    if (command == QLatin1String("getStatus")) {
        message.kind = ReceivedMessage::StatusNotification;
        StatusFields& s = message.status;
        s.baseUnitVersionNumber = result.attribute(QStringLiteral("baseUnitVersionNumber"));
        s.versionOfClientSoftwareOnBaseUnit = result.attribute(QStringLiteral("versionOfClientSoftwareOnBaseUnit"));
        s.versionOfButtonFirmwareOnBaseUnit = result.attribute(QStringLiteral("versionOfButtonFirmwareOnBaseUnit"));
        s.supportsH264 = isTrue(result, QStringLiteral("supportsH264"));
        s.supportsGracefulReconnection = isTrue(result, QStringLiteral("supportsGracefulReconnection"));
        s.lowMemoryMode = isTrue(result, QStringLiteral("lowMemoryMode"));
        s.meetingRoomName = result.attribute(QStringLiteral("meetingRoomName"));
        s.onDisplay = isTrue(result, QStringLiteral("onDisplay"));
    } else if (command == QLatin1String("addToDisplay")) {
        message.kind = ReceivedMessage::AddToDisplayAnswer;
        message.executed = isTrue(result, QStringLiteral("executed"));
        // An answer without an error attribute counts as "2", which addToDisplayOutcome turns into
        // reason 3002.
        message.error = result.attribute(QStringLiteral("error"), QStringLiteral("2"));
    } else if (command == QLatin1String("getProjectorStatus")) {
        message.kind = ReceivedMessage::ProjectorStatus;
        message.projectorStatus = result.attribute(QStringLiteral("status"));
    }
    return message;
}

bool shouldLogMessage(const QString& text)
{
    return !text.contains(QLatin1String("Alive"));
}

// The error text matters only when the request was not executed. "2" gives 3002 and "3" gives
// 3004; any other number, and text that is not a number, gives 3003.
DisplayOutcome addToDisplayOutcome(bool executed, const QString& error)
{
    if (executed)
        return {true, 0, QString()};
    bool ok = false;
    int code = error.toInt(&ok);
    if (!ok)
        code = 0;
    if (code == 2)
        return {false, 3002, QStringLiteral("Screen is full")};
    if (code == 3)
        return {false, 3004, QStringLiteral("Update in progress")};
    return {false, 3003, QStringLiteral("Sharing not allowed")};
}

// An empty prefix is accepted. The control category covers tabs and line breaks, but an ordinary
// space passes.
bool isAcceptablePrefix(const QString& prefix)
{
    for (const QChar c : prefix) {
        if (c == QLatin1Char('/') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') ||
            c == QLatin1Char('"') || c == QLatin1Char('\'') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace classic
