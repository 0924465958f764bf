#include "eds/EDSScopeTimer.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

EDSScopeTimer::EDSScopeTimer(const QString& name) : mvName(name), mvStart(QTime::currentTime())
{
    LOL_DEBUG << "Entering " << mvName << ".";
}

EDSScopeTimer::~EDSScopeTimer()
{
    LOL_DEBUG << "Leaving " << mvName << ". Function took " << mvStart.msecsTo(QTime::currentTime()) << " ms.";
}
