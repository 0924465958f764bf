#pragma once

// A client core the test scripts: the state, the room's name, what interrupts the session, the
// pause, the extended desktop and the content's place on the room's display are set by the test,
// each with its change signal; the share's end and refusal are emitted by the test. It records the
// commands it gets; a pause asked for takes effect at once, as the core's own does; a share asked for
// is told (shareAsked) as the core tells it.
#include "core/IClientCore.h"
#include "discovery/BaseunitListModel.h"
#include "settings/AboutInfo.h"

#include <QStringList>

#include <memory>

class ScriptedCore : public IClientCore {
public:
    ScriptedCore() : m_list(std::make_shared<BaseunitListModel>()), m_about(this) {}

    void setState(ApplicationState s)
    {
        state = s;
        emit sgStateChanged();
    }
    void setRoom(const QString& name)
    {
        room = name;
        emit sgMRNameChanged();
    }
    void setInterruption(SessionInterruption i)
    {
        interruption = i;
        emit sessionInterruptionChanged();
    }
    void setPaused(bool p)
    {
        if (p == paused)
            return;
        paused = p;
        emit sharingPausedChanged();
    }
    // The connection's on-display state (3: taken back, the room's answer not there yet).
    void setOnDisplay(int state)
    {
        onDisplay = state;
        emit onDisplayStateChanged();
    }
    // The share's picture no longer reaches the room: the core takes it back (on display 3).
    void losePicture()
    {
        pictureLost = true;
        setOnDisplay(kRemovingFromDisplay);
    }
    void setExtendedDesktopShared(bool shared)
    {
        extended = shared;
        emit extendedDesktopSharedChanged();
    }
    // The core's ending of a share: its pause ends with it, then the end is told.
    void endShare(ShareEnd reason, const QString& roomReason = QString())
    {
        const bool wasPaused = paused;
        setPaused(false);
        emit shareEnded(reason, roomReason, wasPaused);
    }

    QString mfGetMeetingRoomName() override { return room; }
    QString mfGetClientVersion() override { return QStringLiteral("04.32.00.0013"); }
    bool mfIsConnected() override { return state == READYTOSHARE || state == SHARING; }
    QString mfGetApplicationState() override { return applicationStateText(state); }
    std::shared_ptr<BaseunitListModel> mfGetBaseUnitList() override { return m_list; }
    ApplicationState mfGetAppState() override { return state; }
    int mfGetConnectionMethod() override { return NETWORK; }
    void mfGetBaseUnitAddress(QString& address, quint16& port) override
    {
        address.clear();
        port = 0;
    }
    client::AboutInfo& mfGetAboutInfo() override { return m_about; }
    QString mfGetNameConnection() const override { return room; }
    int mfGetSessionInterruption() const override { return interruption; }
    bool mfIsSharingPaused() const override { return paused; }
    int mfGetOnDisplayState() const override { return onDisplay; }
    bool mfShareLostItsPicture() const override { return pictureLost && onDisplay == kRemovingFromDisplay; }
    bool mfIsExtendedDesktopShared() const override { return extended; }

    // As the core: a request that asks for a new share is told before it goes.
    void mpAddToDisplay(bool meOnly) override
    {
        calls << QStringLiteral("mpAddToDisplay %1").arg(int(meOnly));
        if (state != READYTOSHARE || paused || onDisplay == 1 || onDisplay == 2)
            return;
        emit shareAsked(++requests);
        if (refuseAtOnce)
            emit shareRefused(refuseAtOnce); // the room's answer, as soon as the request has gone
    }
    // The core tells of a share asked for by another road (REST, a command, the Button).
    void shareAskedElsewhere() { emit shareAsked(++requests); }
    void mpRemoveFromDisplay() override { calls << QStringLiteral("mpRemoveFromDisplay"); }
    void mpPauseSharing(bool pause) override
    {
        calls << QStringLiteral("mpPauseSharing %1").arg(int(pause));
        if (pauseTakesEffect)
            setPaused(pause);
    }
    bool mfIsHostFlowEnabled() const override { return hostFlow; }
    bool mfMixesSecondContent() const override { return hostFlow && mixes; }
    void onUcStartMeeting(const QString& sourceInfo) override { calls << QStringLiteral("onUcStartMeeting ") + sourceInfo; }
    void onUcStopMeeting(const QString&) override { calls << QStringLiteral("onUcStopMeeting"); }
    void mpSafeDisconnectFromBaseUnit() override { calls << QStringLiteral("mpSafeDisconnectFromBaseUnit"); }
    void mpSetPasscodeForConnection(const QString&) override { calls << QStringLiteral("mpSetPasscodeForConnection"); }
    void mpConnectToBaseUnitOverNetwork(const QString& name) override
    {
        calls << QStringLiteral("mpConnectToBaseUnitOverNetwork %1").arg(name);
    }

    ApplicationState state = INACTIVE;
    QString room;
    SessionInterruption interruption = NotInterrupted;
    bool paused = false;
    int onDisplay = 0;
    bool pictureLost = false; // the take-back of on display 3 is the core's: the picture was lost
    bool extended = false;
    bool pauseTakesEffect = true;
    bool hostFlow = false; // host flow on
    bool mixes = false;    // the room mixes a second content beside the share
    int requests = 0;
    int refuseAtOnce = 0; // the room refuses every request at once with this code (0: no answer)
    QStringList calls;

private:
    std::shared_ptr<BaseunitListModel> m_list;
    client::AboutInfo m_about;
};
