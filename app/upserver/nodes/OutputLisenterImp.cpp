#include "upserver/nodes/OutputLisenterImp.h"

#include "upserver/nodes/VideoStreamBase.h"

namespace upserver {

void OutputLisenterImp::onConnected()
{
    stream->onConnected();
}

} // namespace upserver
