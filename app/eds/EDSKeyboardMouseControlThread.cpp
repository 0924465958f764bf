#include "eds/EDSKeyboardMouseControlThread.h"

#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSGrabberHost.h"
#include "eds/KeyboardMouseControl.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QCoreApplication>
#include <QTimer>

// ---- EDSKeyboardMouseControlThreadObject

EDSKeyboardMouseControlThreadObject::EDSKeyboardMouseControlThreadObject(EDSGrabberHost* apServer)
    : QObject(nullptr), mvControl(edsserver::factory::createKeyboardMouseControl()), mvServer(apServer)
{
    if (std::unique_ptr<edscommon::Desktop> desktop = edscommon::desktopinterface::createDesktop()) {
        QString error;
        desktop->mpSwitchToInputDesktop(&error);
    }
    mvCheckTimer = new QTimer(this);
    connect(mvCheckTimer, SIGNAL(timeout()), this, SLOT(mpOnCheckInputDesktopTimeout()));
    mvCheckTimer->start(1000);
}

EDSKeyboardMouseControlThreadObject::~EDSKeyboardMouseControlThreadObject() = default;

bool EDSKeyboardMouseControlThreadObject::event(QEvent* apEvent)
{
    if (mvControl) {
        switch (static_cast<int>(apEvent->type())) {
        case EDSSimulateKeyCombinationEvent::kType: {
            const QString& name = static_cast<EDSSimulateKeyCombinationEvent*>(apEvent)->mvName;
            if (!mvControl->simulateKeyCombination(name)) {
                QString text = tr("Executing key combination <<%1>> failed.").arg(name);
                const QString error = mvControl->lastError();
                if (!error.isEmpty())
                    text += tr("Error: %1").arg(error);
                LOL_ERROR << text;
            }
            break;
        }
        case EDSSendKeyEvent::kType: {
            auto* e = static_cast<EDSSendKeyEvent*>(apEvent);
            mvControl->sendKeyEvent(e->mvKey, Qt::KeyboardModifiers(e->mvModifiers), e->mvText, e->mvPressed);
            break;
        }
        case EDSSendMouseEvent::kType: {
            auto* e = static_cast<EDSSendMouseEvent*>(apEvent);
            mvControl->sendMouseEvent(e->mvLeft, e->mvMiddle, e->mvRight, static_cast<unsigned>(e->mvX),
                                      static_cast<unsigned>(e->mvY), e->mvWheel, e->mvWidth, e->mvHeight);
            break;
        }
        case EDSBlockInputEvent::kType:
            if (static_cast<EDSBlockInputEvent*>(apEvent)->mvBlock)
                mvControl->blockInput();
            else
                mvControl->unblockInput();
            break;
        default:
            break;
        }
    }
    return QObject::event(apEvent);
}

void EDSKeyboardMouseControlThreadObject::mpOnCheckInputDesktopTimeout()
{
    std::unique_ptr<edscommon::Desktop> desktop = edscommon::desktopinterface::createDesktop();
    const bool onInput = desktop && desktop->mfIsOnInputDesktop();
    desktop.reset();
    if (!onInput && mvServer)
        QCoreApplication::postEvent(mvServer, new EDSCommandEvent(QStringLiteral("restartKeyboardMouseControlThread")));
}

// ---- EDSKeyboardMouseControlThread

EDSKeyboardMouseControlThread::EDSKeyboardMouseControlThread(EDSGrabberHost* apServer)
    : QThread(nullptr), mvServer(apServer), mvInputBlockingTimer(new QTimer(this))
{
    mvInputBlockingTimer->setInterval(1000);
    connect(mvInputBlockingTimer, &QTimer::timeout, this, &EDSKeyboardMouseControlThread::mpOnInputBlockingTimerTimeout);
    mvInputBlockingTimer->start();
}

EDSKeyboardMouseControlThread::~EDSKeyboardMouseControlThread()
{
    mpStop();
}

void EDSKeyboardMouseControlThread::mpStart()
{
    if (!isRunning())
        start(QThread::InheritPriority);
}

void EDSKeyboardMouseControlThread::mpStop()
{
    // A thread that is still making its worker would miss an exit asked for now: wait for the worker.
    while (isRunning() && !mvWorker.load())
        wait(5);
    if (!mvWorker.load())
        return;
    exit(0);
    wait();
}

void EDSKeyboardMouseControlThread::run()
{
    auto* worker = new EDSKeyboardMouseControlThreadObject(mvServer);
    mvWorker.store(worker);
    exec();
    mvWorker.store(nullptr);
    delete worker;
}

void EDSKeyboardMouseControlThread::post(QEvent* apEvent)
{
    if (EDSKeyboardMouseControlThreadObject* worker = mvWorker.load())
        QCoreApplication::postEvent(worker, apEvent);
    else
        delete apEvent;
}

void EDSKeyboardMouseControlThread::mpSimulateKeyCombination(const QString& aName)
{
    post(new EDSSimulateKeyCombinationEvent(aName));
}

void EDSKeyboardMouseControlThread::mpSendKeyEvent(int aKey, int aModifiers, const QString& aText, bool aPressed)
{
    post(new EDSSendKeyEvent(aKey, aModifiers, aText, aPressed));
}

void EDSKeyboardMouseControlThread::mpSendMouseEvent(bool aLeft, bool aMiddle, bool aRight, int aX, int aY,
                                                     int aWheel, int aWidth, int aHeight)
{
    post(new EDSSendMouseEvent(aLeft, aMiddle, aRight, aX, aY, aWheel, aWidth, aHeight));
}

void EDSKeyboardMouseControlThread::mpSetInputBlocked(bool aBlock)
{
    mvInputBlockingWanted = aBlock;
    post(new EDSBlockInputEvent(aBlock));
}

void EDSKeyboardMouseControlThread::mpOnInputBlockingTimerTimeout()
{
    post(new EDSBlockInputEvent(mvInputBlockingWanted));
}
