#include "button/EDSUSBConnectionThreads.h"

#include "button/EDSUSBConnection.h"
#include "button/USBReportThreads.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

EDSUSBConnectionInputThread::EDSUSBConnectionInputThread(EDSUSBConnection* connection)
    : EDSThread(QStringLiteral("EDSUSBConnectionInputThread")), mvConnection(connection)
{
}

EDSUSBConnectionInputThread::~EDSUSBConnectionInputThread() { mpStop(); }

void EDSUSBConnectionInputThread::mpStart()
{
    mpStop();
    mvStop = false;
    start(QThread::InheritPriority);
}

void EDSUSBConnectionInputThread::mpStop()
{
    edsusbcomm::stopLinkThread(this, mvStop, "EDSUSBConnectionInputThread");
}

void EDSUSBConnectionInputThread::run()
{
    while (!mvStop) {
        mvConnection->mpOnDataTransferTimeout();
        QThread::msleep(10);
    }
    LOL_DEBUG << "EDSUSBConnectionInputThread::run - thread stopping";
}

EDSUSBConnectionOutputThread::EDSUSBConnectionOutputThread(EDSUSBConnection* connection)
    : EDSThread(QStringLiteral("EDSUSBConnectionOutputThread")), mvConnection(connection)
{
}

EDSUSBConnectionOutputThread::~EDSUSBConnectionOutputThread() { mpStop(); }

void EDSUSBConnectionOutputThread::mpStart()
{
    mpStop();
    mvStop = false;
    start(QThread::InheritPriority);
}

void EDSUSBConnectionOutputThread::mpStop()
{
    edsusbcomm::stopLinkThread(this, mvStop, "EDSUSBConnectionOutputThread");
}

void EDSUSBConnectionOutputThread::run()
{
    while (!mvStop) {
        mvConnection->mpTransferDataToCircularBuffer();
        for (int i = 0; i < 25 && !mvStop; ++i)
            QThread::msleep(10);
    }
}
