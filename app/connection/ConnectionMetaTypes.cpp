#include "connection/ConnectionMetaTypes.h"

#include "connection/BaseUnitConnection.h"
#include "connection/BaseUnitConnectionSettings.h"
#include "connection/EDSTypes.h"
#include "connection/Protocol.h"
#include "connection/StreamTypes.h"

#include <QMetaType>
#include <QRect>
#include <QSize>

#include <mutex>

void registerConnectionMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<client::StreamType>("client::StreamType");
        qRegisterMetaType<upserver::StreamType>("upserver::StreamType");
        qRegisterMetaType<Protocol::ErrorCodes>("Protocol::ErrorCodes");
        qRegisterMetaType<unifiedprotocol::ErrorCodes>("unifiedprotocol::ErrorCodes");
        qRegisterMetaType<EDSCodecType>("EDSCodecType");
        qRegisterMetaType<EDSCapturingEngineType>("EDSCapturingEngineType");
        qRegisterMetaType<EDSEncoderSettings>("EDSEncoderSettings");
        qRegisterMetaType<EDSExtendedDesktopMode>("EDSExtendedDesktopMode");
        qRegisterMetaType<BaseUnitConnection::OnDisplayState>("BaseUnitConnection::OnDisplayState");
        qRegisterMetaType<BaseUnitConnection::ProtocolType>("BaseUnitConnection::ProtocolType");
        qRegisterMetaType<BaseUnitConnection*>("BaseUnitConnection*");
        qRegisterMetaType<BaseUnitConnectionSettings>("BaseUnitConnectionSettings");
    });
}

