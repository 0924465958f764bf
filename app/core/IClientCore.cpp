#include "core/IClientCore.h"

IClientCore::~IClientCore() = default;

QString IClientCore::applicationStateText(int state)
{
    static const char* const texts[] = {"inactive", "connecting", "ready to share", "sharing", "authentication failed"};
    if (state < 0 || state > 4)
        return QString();
    return QString::fromLatin1(texts[state]);
}
