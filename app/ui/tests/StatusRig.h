#pragma once

// The user-interface controller over a scripted core (ScriptedCore) in the rig's surroundings,
// with what the share tests drive and read: the room's connection, the desktop's screen cast, the
// snapshot REST reads and the main view's functions.
#include "ScriptedCore.h"
#include "UiRig.h"

#include "sslogger/SSLogger.h"
#include "sslogger/SSUnit.h"
#include "ui/ShareStatus.h"

#include <screencast/ScreenCastEvents.h>

#include <QJsonObject>

#include <functional>
#include <utility>

// A controller over a scripted core connected to "Test Room".
struct StatusRig {
    // `document`: "LARGE" or "MINI" (the user's stored choice), or none for the default.
    // `environment`: what the controller is given besides the rig's own.
    explicit StatusRig(const char* document = nullptr, UIControllerEnvironment environment = UIControllerEnvironment())
    {
        if (document)
            rig.userValue(QStringLiteral("UIVersion"), QString::fromLatin1(document));
        rig.scriptedCore = &core;
        rig.build(std::move(environment));
    }
    UIController& ui() { return *rig.ui; }
    ShareStatus& status() { return *rig.ui->shareStatus(); }
    void connected(IClientCore::ApplicationState state = IClientCore::READYTOSHARE)
    {
        core.setRoom(QStringLiteral("Test Room"));
        core.setState(state);
    }
    // Sharing (paused or not), the connection lost and resumed: the room asks for its passcode again.
    void resumedPrompt(bool paused = false)
    {
        connected(IClientCore::SHARING);
        core.setPaused(paused);
        core.setInterruption(IClientCore::SessionResuming);
        core.setInterruption(IClientCore::ResumeAwaitsPasscode);
        ui().showPasscodeUI(1, 4);
    }
    // The room ends the session it kept for a resume (the window over at the resumed prompt; the
    // share with it, where one went): as the core tells it, then it connects again and (`prompt`)
    // the room asks for the passcode.
    void roomEndsResumedSession(bool shareGoing = true, bool prompt = true)
    {
        core.setInterruption(IClientCore::NotInterrupted);
        if (shareGoing)
            core.endShare(IClientCore::ShareEndedWithRoomSession);
        emit core.sessionEndedByRoom();
        core.setState(IClientCore::READYTOSHARE);
        core.setState(IClientCore::INACTIVE);
        core.setState(IClientCore::CONNECTINGWITHBASEUNIT);
        if (prompt)
            ui().showPasscodeUI(0, 4);
    }
    // What the desktop's screen cast says it shares (the window's name where it is one).
    static void castShows(const char* kind, const char* name)
    {
        emit platform::screencast::ScreenCastEvents::instance()->started(QLatin1String(kind), QString::fromUtf8(name));
    }
    // What REST's uiObject/<object>/<property> reads: the object of that name in the snapshot.
    QJsonObject snapshot(const char* object)
    {
        SSLogger::SSUnit unit("root");
        ui().mfSnapshot(&unit);
        std::function<QJsonObject(const QJsonObject&)> find = [&](const QJsonObject& in) {
            for (auto it = in.begin(); it != in.end(); ++it) {
                if (it.key() == QLatin1String(object))
                    return it.value().toObject();
                if (it.value().isObject())
                    if (QJsonObject found = find(it.value().toObject()); !found.isEmpty())
                        return found;
            }
            return QJsonObject();
        };
        return find(unit.toJsonObject());
    }
    // Calls a function of the main view; with one argument (also an invalid one, which reaches the
    // document as null) or none.
    bool mainView(const char* function)
    {
        return ui().invokeQMLFunction(QStringLiteral("mainView"), QLatin1String(function));
    }
    bool mainView(const char* function, const QVariant& argument)
    {
        return ui().invokeQMLFunction(QStringLiteral("mainView"), QLatin1String(function), Q_ARG(QVariant, argument));
    }

    ScriptedCore core; // outlives the controller
    UiRig rig;
};
