#pragma once

#include <QMetaType>
#include <QSharedPointer>

#include <unifiedprotocol/RemoteControlTypes.h>

#include <vector>

// Touch lists from the room display cross from the connection thread to the touch thread shared.
Q_DECLARE_METATYPE(QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> >)
