#pragma once

// The receiver's messages on an admin connection, read into records: what the admin connection
// acts on. Pure functions of the text (no session, no server), so they can be fuzzed alone.
#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace edsadmin {

struct AdminMessage {
    enum Kind {
        Unparsable, // not well-formed XML: does not count for the keep-alive
        Ignored,    // well-formed, but nothing to do (Alive, unknown elements or commands)
        FrameProcessed,
        MouseEvent,
        KeyEvent,
        KeyCombinationEvent,
        SendMessage,
        ExchangePublicKeys,
        SetRequestsVideo,
        SetRequestsAudio,
        RequestAudioHeaders,
        Authenticate,
        RequestDataConnection,
        StatusUpdate,
        DataConnectionActive
    };
    Kind kind = Unparsable;
    QDomDocument document; // keeps action alive
    QDomElement action;    // the Action element (copied into replies)
    float frameRate = 25.0f;
    int x = 0, y = 0, wheelDelta = 0;
    bool leftDown = false, middleDown = false, rightDown = false;
    // encryptedKeyData, message, publicKey, password or sessionID, by kind.
    QString text;
    QString version;
    bool value = false;         // setRequestsVideo / setRequestsAudio
    bool requestsVideo = true;  // authenticate: absent or empty counts as true
    bool requestsAudio = false; // authenticate
    bool hasTarget = false, hasNative = false;
    int targetWidth = 0, targetHeight = 0, nativeWidth = 0, nativeHeight = 0;
};

// The root's first child element decides; the root's name is not checked. A text that starts with
// an XML declaration has no element as its first node and is Ignored.
AdminMessage parseAdminMessage(const QString& text);

// The decrypted key data of keyEvent / keyCombinationEvent: its first element's k, t, m and p.
struct KeyData {
    QString k = QStringLiteral("-1");
    QString t;
    int m = 0;
    bool pressed = true;
};
bool parseKeyData(const QString& plaintext, KeyData& key);

} // namespace edsadmin
