#include "upserver/UPPlatform.h"

#include <lol/lol.h>

int UPPlatform::clientLevel(int engineLevel)
{
    switch (engineLevel) {
    case 0: return lol::Info;
    case 2: return lol::Warning;
    case 3: return lol::Error;
    default: return lol::Debug;
    }
}

// The engine redacts challenges, proofs and keys before they reach this relay.
void UPPlatform::logMessage(int level, std::string message)
{
    lol::logf(clientLevel(level), "[UnifiedProtocol] %s", message.c_str());
}
