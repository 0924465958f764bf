#include "eds/EDSAdminMessages.h"

namespace edsadmin {

namespace {
bool isTrue(const QString& value) { return value == QLatin1String("true"); }
} // namespace

AdminMessage parseAdminMessage(const QString& text)
{
    AdminMessage m;
    if (!m.document.setContent(text, false))
        return m;
    m.kind = AdminMessage::Ignored;
    const QDomElement root = m.document.firstChild().toElement();
    if (root.isNull())
        return m;
    const QDomElement element = root.firstChild().toElement();
    if (element.isNull())
        return m;
    if (element.tagName() == QLatin1String("DataConnectionActive")) {
        m.kind = AdminMessage::DataConnectionActive;
        return m;
    }
    if (element.tagName() != QLatin1String("Action"))
        return m;
    m.action = element;
    const QString command = element.attribute(QStringLiteral("command"));
    auto attribute = [&](const char* name, const char* fallback = "") {
        return element.attribute(QLatin1String(name), QLatin1String(fallback));
    };
    if (command == QLatin1String("frameProcessed")) {
        m.kind = AdminMessage::FrameProcessed;
        m.frameRate = attribute("frameRate", "25.0").toFloat();
    } else if (command == QLatin1String("mouseEvent")) {
        m.kind = AdminMessage::MouseEvent;
        m.x = attribute("x", "0").toInt();
        m.y = attribute("y", "0").toInt();
        m.wheelDelta = attribute("wheelDelta", "0").toInt();
        m.leftDown = isTrue(attribute("leftDown"));
        m.middleDown = isTrue(attribute("middleDown"));
        m.rightDown = isTrue(attribute("rightDown"));
    } else if (command == QLatin1String("keyEvent") || command == QLatin1String("keyCombinationEvent")) {
        m.kind = command == QLatin1String("keyEvent") ? AdminMessage::KeyEvent : AdminMessage::KeyCombinationEvent;
        m.text = attribute("encryptedKeyData");
    } else if (command == QLatin1String("sendMessage")) {
        m.kind = AdminMessage::SendMessage;
        m.text = attribute("message");
    } else if (command == QLatin1String("exchangePublicKeys")) {
        m.kind = AdminMessage::ExchangePublicKeys;
        m.text = attribute("publicKey");
    } else if (command == QLatin1String("setRequestsVideo") || command == QLatin1String("setRequestsAudio")) {
        m.kind = command == QLatin1String("setRequestsVideo") ? AdminMessage::SetRequestsVideo
                                                              : AdminMessage::SetRequestsAudio;
        m.value = isTrue(attribute("value"));
    } else if (command == QLatin1String("requestAudioHeaders")) {
        m.kind = AdminMessage::RequestAudioHeaders;
    } else if (command == QLatin1String("authenticate")) {
        m.kind = AdminMessage::Authenticate;
        m.text = attribute("password");
        m.version = attribute("version");
        const QString video = attribute("requestsVideo");
        m.requestsVideo = video.isEmpty() || isTrue(video);
        m.requestsAudio = isTrue(attribute("requestsAudio"));
    } else if (command == QLatin1String("requestDataConnection")) {
        m.kind = AdminMessage::RequestDataConnection;
        m.text = attribute("sessionID");
    } else if (command == QLatin1String("statusUpdate")) {
        m.kind = AdminMessage::StatusUpdate;
        auto has = [&](const char* name) { return element.hasAttribute(QLatin1String(name)); };
        m.hasTarget = has("targetWidth") && has("targetHeight");
        m.hasNative = has("nativeWidth") && has("nativeHeight");
        m.targetWidth = attribute("targetWidth").toInt();
        m.targetHeight = attribute("targetHeight").toInt();
        m.nativeWidth = attribute("nativeWidth").toInt();
        m.nativeHeight = attribute("nativeHeight").toInt();
    }
    return m;
}

bool parseKeyData(const QString& plaintext, KeyData& key)
{
    QDomDocument doc;
    if (!doc.setContent(plaintext, false))
        return false;
    const QDomElement e = doc.documentElement();
    if (e.isNull())
        return false;
    key.k = e.attribute(QStringLiteral("k"), QStringLiteral("-1"));
    key.t = e.attribute(QStringLiteral("t"));
    key.m = e.attribute(QStringLiteral("m"), QStringLiteral("0")).toInt();
    key.pressed = isTrue(e.attribute(QStringLiteral("p"), QStringLiteral("true")));
    return true;
}

} // namespace edsadmin
