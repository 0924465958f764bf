#pragma once

#include "upserver/UPServer.h"

#include <string>
#include <vector>

// Records the session's reports of its content stream in `reports`, in order: "on" when it is on
// display, "lost" when its picture no longer reaches the Base Unit (taken back, not answered yet),
// "off <error code>" when it is not on display. `reports` outlives the server's signals.
inline void recordContentReports(UPServer& server, std::vector<std::string>& reports)
{
    QObject::connect(&server, &UPServer::sgIsOnDisplay, [&reports](upserver::StreamType t) {
        if (t == upserver::Content)
            reports.push_back("on");
    });
    QObject::connect(&server, &UPServer::sgIsNotOnDisplay,
                     [&reports](upserver::StreamType t, unifiedprotocol::ErrorCodes e) {
                         if (t == upserver::Content)
                             reports.push_back("off " + std::to_string(int(e)));
                     });
    QObject::connect(&server, &UPServer::sgContentPictureLost, [&reports] { reports.push_back("lost"); });
}
