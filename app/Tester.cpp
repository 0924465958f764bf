#include "Tester.h"

#include "ClientCore.h"

#include <lol/lol.h>

Tester::Tester(ClientCore* clientCore, int mode) : m_clientCore(clientCore), m_mode(mode) {}

void Tester::doConnect()
{
    LOL_DEBUG << "###########TESTER########### -> CONNECT";
    m_connecting = true;
    if (m_clientCore)
        m_clientCore->mpConnectToBaseUnitOverDongle();
}
