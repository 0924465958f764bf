/*
 * Names a QThread at construction and logs an error when it is destroyed while still running.
 */
#include "eds/EDSThread.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

EDSThread::EDSThread(const QString& name) : QThread(nullptr), mvName(name)
{
    setObjectName(name);
}

EDSThread::~EDSThread()
{
    if (isRunning())
        LOL_ERROR << "[EDSThread::~EDSThread] Thread <<" << mvName << ">> is deleted while it is still running!";
}
