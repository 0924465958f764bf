#pragma once

#include <QCoreApplication>
#include <QString>

// The sentence a person reads when a connection fails: what happened and what to do. The
// connection and the client core tell a failure as a short technical text (a socket error's name,
// the session's own words, "Error code N", a key such as "ConnectionLost"); this turns each into
// one sentence in the user's language and never shows the technical text itself. GUI thread (the
// installed translators).
class ConnectionErrorText {
    Q_DECLARE_TR_FUNCTIONS(ConnectionErrorText)
public:
    enum class Failure {
        Unreachable,
        TimedOut,
        Refused,
        NameNotFound,
        CertificateNotTrusted,
        ClosedWhileSettingUp,
        ConnectionLost,
        WrongPasscode,
        NoAddress,
        NotSupported,
        PasscodeNotSupported,
        PasscodeExpired,
        Other,
    };

    // Keys for failures that come as a signal without a text of their own.
    static constexpr const char* kConnectionLost = "ConnectionLost";
    static constexpr const char* kWrongPasscode = "WrongPasscode";
    static constexpr const char* kPasscodeNotSupported = "PasscodeNotSupported";

    static Failure classify(const QString& error);
    // The sentence for a failure; `error` gives the Base Unit's code for Failure::Other ("Error code N").
    static QString text(Failure failure, const QString& error = QString());
    static QString text(const QString& error) { return text(classify(error), error); }
    // The connection's loss when it ended a share in `room` (paused or not).
    static QString lostWithShare(const QString& room, bool paused);
};
