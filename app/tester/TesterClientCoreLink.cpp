// The tester's link to the real client core (kept apart from Tester.cpp so that the tester builds
// and is tested without the client core).
#include "core/ClientCore.h"
#include "tester/Tester.h"
#include "tester/TesterClientCore.h"

namespace {

class TesterClientCoreLink : public TesterClientCore {
public:
    explicit TesterClientCoreLink(ClientCore* core) : m_core(core)
    {
        if (m_core)
            connect(m_core, &ClientCore::sgStateChanged, this, &TesterClientCore::sgStateChanged);
    }
    void mpConnectToBaseUnitOverDongle() override
    {
        if (m_core)
            m_core->mpConnectToBaseUnitOverDongle();
    }
    void mpSafeDisconnectFromBaseUnit() override
    {
        if (m_core)
            m_core->mpSafeDisconnectFromBaseUnit();
    }
    void mpAddToDisplay(bool meOnly) override
    {
        if (m_core)
            m_core->mpAddToDisplay(meOnly);
    }
    void mpDoPerformanceTest(const QString& fileName) override
    {
        if (m_core)
            m_core->mpDoPerformanceTest(fileName);
    }
    bool mfIsConnected() override { return m_core && m_core->mfIsConnected(); }
    int mfGetAppState() override { return m_core ? int(m_core->mfGetAppState()) : 0; }

private:
    ClientCore* m_core;
};

} // namespace

Tester::Tester(ClientCore* clientCore, int mode) : Tester(std::make_shared<TesterClientCoreLink>(clientCore), mode) {}
