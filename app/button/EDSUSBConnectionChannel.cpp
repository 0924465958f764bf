#include "button/EDSUSBConnectionChannel.h"

#include "button/EDSUSBConnection.h"
#include "button/link/CBlockCircularBuffer.h"

EDSTCPUSBConnectionChannel::EDSTCPUSBConnectionChannel(std::shared_ptr<CBlockCircularBuffer> in,
                                                       std::shared_ptr<CBlockCircularBuffer> out,
                                                       EDSUSBConnection* connection)
    : mvConnection(connection), mvIn(std::move(in)), mvOut(std::move(out))
{
}

EDSTCPUSBConnectionChannel::~EDSTCPUSBConnectionChannel() = default;

void EDSTCPUSBConnectionChannel::mpLogStatus()
{
    if (mvConnection)
        mvConnection->mpLogStatus();
}

void EDSTCPUSBConnectionChannel::mpHandleNetworkOn()
{
    if (mvConnection)
        mvConnection->mpHandleNetworkOn();
}

void EDSTCPUSBConnectionChannel::mpHandleNetworkOff()
{
    if (mvConnection)
        mvConnection->mpHandleNetworkOff();
}
