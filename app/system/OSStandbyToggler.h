#pragma once

#include <battery/standby.h>

#include <QObject>

#include <memory>

class IClientCore;
class QTimer;

namespace client {

// Keeps the machine awake while the client core shares to the room and lets it sleep otherwise,
// re-evaluated every check interval; the inhibitor is taken and released only on a change, and
// released on destruction. GUI thread.
class OSStandbyToggler : public QObject {
    Q_OBJECT
public:
    // inhibitor: make_standby() when none is given.
    explicit OSStandbyToggler(IClientCore* clientCore, std::unique_ptr<standby::SleepInhibitor> inhibitor = nullptr,
                              int checkIntervalMs = 30000);
    ~OSStandbyToggler() override;

    void checkSharingState();
    bool isSleepDisabled() const { return _osSleepDisabled; }

private:
    void disableOSSleep();
    void enableOSSleep();

    IClientCore* _clientCore;
    QTimer* _checkTimer;
    bool _osSleepDisabled = false;
    std::unique_ptr<standby::SleepInhibitor> _inhibitor;
};

} // namespace client
