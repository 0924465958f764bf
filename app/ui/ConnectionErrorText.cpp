#include "ui/ConnectionErrorText.h"

#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "upserver/UPServer.h"

#include <QRegularExpression>

namespace {

// The session's codes (unifiedprotocol::ErrorCodes) a failure text may carry.
constexpr int kPasscodeError = 5003;

// "Error code N" from the client core: N, or -1.
int baseUnitCode(const QString& error)
{
    static const QRegularExpression pattern(QStringLiteral("^Error code (-?\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(error.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

ConnectionErrorText::Failure ConnectionErrorText::classify(const QString& error)
{
    const QString e = error.trimmed();
    auto is = [&e](const char* text) { return e.compare(QLatin1String(text), Qt::CaseInsensitive) == 0; };
    if (is(kConnectionLost))
        return Failure::ConnectionLost;
    if (is(kWrongPasscode) || baseUnitCode(e) == kPasscodeError)
        return Failure::WrongPasscode;
    if (is(UPServer::kCertificateNotTrusted) || e.contains(QLatin1String("certificate"), Qt::CaseInsensitive))
        return Failure::CertificateNotTrusted;
    if (is(client::BaseUnitNetworkConnectionManager::kNoAddressError))
        return Failure::NoAddress;
    if (is(client::BaseUnitNetworkConnectionManager::kPasscodeExpiredError))
        return Failure::PasscodeExpired;
    if (is("ConnectionRefusedError"))
        return Failure::Refused;
    if (is("HostNotFoundError"))
        return Failure::NameNotFound;
    if (is("SocketTimeoutError") || is("Network connection timeout"))
        return Failure::TimedOut;
    if (is("NetworkError") || is("Network connection failed") || is("SocketAccessError") ||
        is("SocketResourceError") || is("TemporaryError") || is("UnfinishedSocketOperationError"))
        return Failure::Unreachable;
    if (is("RemoteHostClosedError") || is("No descriptor received") ||
        e.startsWith(QLatin1String("The connection to the Base Unit was closed while")) ||
        e.startsWith(QLatin1String("The connection to the Base Unit was lost while")))
        return Failure::ClosedWhileSettingUp;
    if (is(kPasscodeNotSupported))
        return Failure::PasscodeNotSupported;
    if (is("Authentication_Module_No_Boxtype_Supported"))
        return Failure::NotSupported;
    return Failure::Other;
}

QString ConnectionErrorText::lostWithShare(const QString& room, bool paused)
{
    return paused ? tr("The connection to %1 was lost, and your paused share ended. Check the network, then connect "
                       "again.")
                        .arg(room)
                  : tr("The connection to %1 was lost, and your share ended. Check the network, then connect again.")
                        .arg(room);
}

QString ConnectionErrorText::text(Failure failure, const QString& error)
{
    switch (failure) {
    case Failure::Unreachable:
        return tr("The Base Unit cannot be reached. Check that this computer is on the meeting room's network and "
                  "that the Base Unit is switched on, then try again.");
    case Failure::TimedOut:
        return tr("The Base Unit did not answer in time. Check that this computer is on the meeting room's network "
                  "and that the Base Unit is switched on, then try again.");
    case Failure::Refused:
        return tr("The Base Unit refused the connection. Check the address shown on the room display, or wait a "
                  "moment and try again.");
    case Failure::NameNotFound:
        return tr("No Base Unit has this name or address. Check the spelling, or type the address shown on the "
                  "room display.");
    case Failure::CertificateNotTrusted:
        return tr("The Base Unit's certificate is not trusted, so the connection was stopped. Ask your IT "
                  "administrator to install the certificate authority of your Base Units on this computer.");
    case Failure::ClosedWhileSettingUp:
        return tr("The Base Unit closed the connection before it was ready. Try again; if it keeps happening, "
                  "restart the Base Unit.");
    case Failure::ConnectionLost:
        return tr("The connection to the Base Unit was lost. Check the network, then connect again.");
    case Failure::WrongPasscode:
        // The same words as before in every language (the passcode prompt shows them).
        return tr("The passcode is wrong. Try again.");
    case Failure::NoAddress:
        return tr("The address of this Base Unit is not known on this network. Type the address shown on the room "
                  "display.");
    case Failure::NotSupported:
        return tr("This Base Unit does not accept this version of the client. Update the client or the Base Unit.");
    case Failure::PasscodeNotSupported:
        return tr("This Base Unit asks for a kind of passcode that this client cannot take; connect to another Base "
                  "Unit or ask your IT administrator.");
    case Failure::PasscodeExpired:
        return tr("The passcode was not entered in time, so the connection was stopped. Connect again and enter "
                  "the passcode shown on the room display.");
    case Failure::Other:
        break;
    }
    const int code = baseUnitCode(error);
    if (code > 0)
        return tr("The Base Unit ended the connection (code %1). Try again; if it keeps happening, ask your IT "
                  "administrator.")
            .arg(code);
    return tr("The connection to the Base Unit failed. Try again; if it keeps happening, ask your IT administrator.");
}
