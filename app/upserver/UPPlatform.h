#pragma once

#include "connection/MyPlatform.h"

// The session's platform for the protocol engine: MyPlatform's timers and clock, every engine line
// prefixed "[UnifiedProtocol] " at the client's levels (0 info -> 6, 2 -> 4, 3 -> 3, else 7), and
// empty texts for GUID, date and operating system. Lives in the session's connection thread.
class UPPlatform : public MyPlatform {
    Q_OBJECT
public:
    std::string createGuid() override { return {}; }
    std::string currentDateTime() override { return {}; }
    std::string operatingSystem() override { return {}; }

    static int clientLevel(int engineLevel);

protected:
    void logMessage(int level, std::string message) override;
};
