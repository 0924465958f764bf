#pragma once

#include <QObject>
#include <QString>

// What the automatic tester uses of the client core: its operations, the connected flag, the
// application state (2 = ready to share) and the state-change signal. The client core is reached
// through TesterClientCoreLink; tests hand in a recording fake. GUI thread.
class TesterClientCore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TesterClientCore() override = default;

    virtual void mpConnectToBaseUnitOverDongle() = 0;
    virtual void mpSafeDisconnectFromBaseUnit() = 0;
    virtual void mpAddToDisplay(bool meOnly) = 0;
    virtual void mpDoPerformanceTest(const QString& fileName) = 0;
    virtual bool mfIsConnected() = 0;
    virtual int mfGetAppState() = 0;

signals:
    void sgStateChanged();
};
