#pragma once

#include <QEvent>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class EDSGrabberHost;
class QTimer;
namespace edsserver {
class KeyboardMouseControl;
}

// Requests to the keyboard and mouse worker (event types 1000 to 1003).
class EDSSimulateKeyCombinationEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 0);
    explicit EDSSimulateKeyCombinationEvent(const QString& aName) : QEvent(kType), mvName(aName) {}
    QString mvName;
};

class EDSSendKeyEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1);
    EDSSendKeyEvent(int aKey, int aModifiers, const QString& aText, bool aPressed)
        : QEvent(kType), mvKey(aKey), mvModifiers(aModifiers), mvText(aText), mvPressed(aPressed)
    {
    }
    int mvKey;
    int mvModifiers;
    QString mvText;
    bool mvPressed;
};

class EDSSendMouseEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 2);
    EDSSendMouseEvent(bool aLeft, bool aMiddle, bool aRight, int aX, int aY, int aWheel, int aWidth, int aHeight)
        : QEvent(kType),
          mvLeft(aLeft),
          mvMiddle(aMiddle),
          mvRight(aRight),
          mvX(aX),
          mvY(aY),
          mvWheel(aWheel),
          mvWidth(aWidth),
          mvHeight(aHeight)
    {
    }
    bool mvLeft, mvMiddle, mvRight;
    int mvX, mvY, mvWheel, mvWidth, mvHeight;
};

class EDSBlockInputEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 3);
    explicit EDSBlockInputEvent(bool aBlock) : QEvent(kType), mvBlock(aBlock) {}
    bool mvBlock;
};

// Lives in the control thread: owns one keyboard and mouse control, applies the requests to it and
// checks every second that the thread still sits on the input desktop (else it asks the server for a
// restart with "restartKeyboardMouseControlThread").
class EDSKeyboardMouseControlThreadObject : public QObject {
    Q_OBJECT
public:
    explicit EDSKeyboardMouseControlThreadObject(EDSGrabberHost* apServer);
    ~EDSKeyboardMouseControlThreadObject() override;

    bool event(QEvent* apEvent) override;

public slots:
    void mpOnCheckInputDesktopTimeout();

private:
    std::unique_ptr<edsserver::KeyboardMouseControl> mvControl;
    EDSGrabberHost* mvServer;
    QTimer* mvCheckTimer;
};

// The server's keyboard and mouse control thread. Its operations are called on the server's thread;
// requests made while the thread does not run are dropped.
class EDSKeyboardMouseControlThread : public QThread {
    Q_OBJECT
public:
    explicit EDSKeyboardMouseControlThread(EDSGrabberHost* apServer);
    ~EDSKeyboardMouseControlThread() override;

    void mpStart();
    void mpStop();
    void mpSimulateKeyCombination(const QString& aName);
    void mpSendKeyEvent(int aKey, int aModifiers, const QString& aText, bool aPressed);
    void mpSendMouseEvent(bool aLeft, bool aMiddle, bool aRight, int aX, int aY, int aWheel, int aWidth, int aHeight);
    void mpSetInputBlocked(bool aBlock);

    // Whether the worker exists (the thread runs its event loop).
    bool mfHasWorker() const { return mvWorker.load() != nullptr; }

public slots:
    void mpOnInputBlockingTimerTimeout();

protected:
    void run() override;

private:
    void post(QEvent* apEvent);

    EDSGrabberHost* mvServer;
    std::atomic<EDSKeyboardMouseControlThreadObject*> mvWorker{nullptr};
    bool mvInputBlockingWanted = false;
    QTimer* mvInputBlockingTimer;
};
