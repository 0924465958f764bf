#pragma once

#include <QObject>
#include <QString>

#include <memory>

class BaseunitListModel;

// The client core as other subsystems see it. Minimal for now: the application state and the
// eight queries; the client core implements them and later issues add to the interface.
class IClientCore : public QObject {
    Q_OBJECT
public:
    enum ApplicationState : int {
        INACTIVE = 0,
        CONNECTINGWITHBASEUNIT = 1,
        READYTOSHARE = 2,
        SHARING = 3,
        AUTHENTICATIONFAILED = 4,
    };
    Q_ENUM(ApplicationState)

    // Values of mfGetConnectionMethod.
    enum ConnectionMethod : int { NONE = 0, BUTTON = 1, NETWORK = 2, HYBRID = 3 };

    using QObject::QObject;
    ~IClientCore() override;

    virtual QString mfGetMeetingRoomName() = 0;
    virtual QString mfGetClientVersion() = 0;
    virtual bool mfIsConnected() = 0;
    // "inactive", "connecting", "ready to share", "sharing", "authentication failed".
    virtual QString mfGetApplicationState() = 0;
    virtual std::shared_ptr<BaseunitListModel> mfGetBaseUnitList() = 0;
    virtual ApplicationState mfGetAppState() = 0;
    virtual int mfGetConnectionMethod() = 0;
    virtual void mfGetBaseUnitAddress(QString& address, quint16& port) = 0;

    // The text of mfGetApplicationState for a state; empty outside 0..4.
    static QString applicationStateText(int state);
};
