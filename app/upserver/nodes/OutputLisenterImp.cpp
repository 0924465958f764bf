#include "upserver/nodes/OutputLisenterImp.h"

#include "upserver/nodes/VideoStreamBase.h"

namespace upserver {

void OutputLisenterImp::onConnected()
{
    stream->onConnected();
}

void OutputLisenterImp::onFrameSent()
{
    stream->onFrameSent();
}

} // namespace upserver
