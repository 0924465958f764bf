#include "ui/ShareRefusalText.h"

#include <unifiedprotocol/ErrorCodes.h>

namespace {

constexpr int kEnded = 0;
constexpr int kGeneral = 1000;
constexpr int kScreenIsFull = 3002;
constexpr int kNoScreenAttached = 3005;
constexpr int kMediaConnectionFailed = 10001;

} // namespace

bool ShareRefusalText::isRefusal(int code)
{
    return code != kEnded && code != kGeneral && code != kMediaConnectionFailed;
}

QString ShareRefusalText::text(int code, const QString& room)
{
    if (code == kEnded)
        return QString();
    if (code == kGeneral)
        return tr("The room did not show your share.");
    if (code == kMediaConnectionFailed)
        return tr("Your share did not start: its picture could not reach %1.").arg(room);
    // The window's notices already say these two in words of their own.
    if (code == kScreenIsFull)
        return QCoreApplication::translate("Notices", "The room display is full. Ask someone to stop sharing first.");
    if (code == kNoScreenAttached)
        return QCoreApplication::translate("Notices", "No display is attached to the Base Unit.");
    // The protocol's own text of the code ("Sharing not allowed", "Update in progress", ...), as
    // the room sends it; "Invalid" stands for a code the protocol does not number.
    const std::string reason = unifiedprotocol::errorCodeToString(code);
    if (reason != "Invalid")
        return tr("The room did not show your share: \"%1\".").arg(QString::fromStdString(reason));
    return tr("The room did not show your share, for a reason this version of Lumaportal does not know (code %1).")
        .arg(code);
}
