/*
 * Runs an ultrasound receiver backed by a helper program and republishes its results as Qt
 * signals. Requests go straight to the receiver, and answers come back later through a listener
 * object that the handler shares with it. Received Base Unit data is queued to the handler's own
 * thread before it is emitted, while time, history and version answers are emitted directly from
 * the callback. Start, stop and quit results are only logged. On destruction the receiver has to
 * go before the listener.
 */
#include "ultrasound/UltrasoundHandler.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>
#include <ultrasound/EmptyUltrasoundImpl.h>
#include <ultrasound/UltrasoundReceiverFactory.h>

#include <QCoreApplication>
#include <QMetaObject>

namespace client {

namespace {

// Only 0 counts as success for the callbacks below; 1 logs as "Fail" and a value such as 2 or -1
// as "N/A".
const char* statusText(int status)
{
    switch (status) {
    case 0:
        return "Success";
    case 1:
        return "Fail";
    default:
        return "N/A";
    }
}

} // namespace

// Turns the receiver's callbacks into the handler's signals. Holds a plain pointer to its handler:
// the handler destroys the receiver (joining its reader thread) before it lets the listener go.
class UltrasoundHandler::UltrasoundListener : public ultrasound::UltrasoundReceiver::UltrasoundReceiverListener {
public:
    explicit UltrasoundListener(UltrasoundHandler* handler) : m_handler(handler) {}

    // Reader thread.
    void onUltrasoundDataReady(const ultrasound::UltrasoundReceiver::Message& message) override
    {
        // The method is looked up by name at run time, so renaming it or changing its parameters
        // still compiles but the call fails. The strings are converted to QString copies, so the
        // queued call does not depend on `message` staying alive.
        QMetaObject::invokeMethod(m_handler, "onUltrasoundDataReadyImpl", Qt::QueuedConnection,
                                  Q_ARG(QString, QString::fromStdString(message.baseunitSN)),
                                  Q_ARG(QString, QString::fromStdString(message.passcode)));
    }
    // Reader thread.
    void onStartListeningFinished(int status) override
    {
        LOL_INFO << "[UltrasoundHandler::UltrasoundListener::onStartListeningFinished] status: " << statusText(status);
    }
    void onStopListeningFinished(int status) override
    {
        LOL_INFO << "[UltrasoundHandler::UltrasoundListener::onStopListeningFinished] status: " << statusText(status);
    }
    void onGetCurrentTimeFinished(int status, std::uint64_t timestamp) override
    {
        // A failed request emits no signal, only the warning, so whoever waits for the answer must
        // cope with none coming. The history and version callbacks do the same.
        if (status == 0)
            emit m_handler->curTimeReceived(timestamp);
        else
            LOL_WARNING << QStringLiteral("[UltrasoundHandler::UltrasoundListener::onGetCurrentTimeFinished] status: %1")
                               .arg(QLatin1String(statusText(status)));
    }
    void onGetHistoryFinished(int status, const std::vector<ultrasound::UltrasoundReceiver::Message>& history) override
    {
        if (status == 0)
            emit m_handler->historyReceived(history);
        else
            LOL_WARNING << QStringLiteral("[UltrasoundHandler::UltrasoundListener::onGetHistoryFinished] status: %1")
                               .arg(QLatin1String(statusText(status)));
    }
    void onGetVersionFinished(int status, const std::string& version) override
    {
        if (status == 0)
            emit m_handler->versionReceived(QString::fromStdString(version));
        else
            LOL_WARNING << QStringLiteral("[UltrasoundHandler::UltrasoundListener::onGetVersionFinished] status: %1")
                               .arg(QLatin1String(statusText(status)));
    }
    void onQuitFinished(int status) override
    {
        LOL_INFO << "[UltrasoundHandler::UltrasoundListener::onQuitFinished] status: " << statusText(status);
    }

private:
    UltrasoundHandler* const m_handler;
};

UltrasoundHandler::UltrasoundHandler(QObject* parent)
    : UltrasoundHandler(QCoreApplication::applicationDirPath(), parent)
{
}

UltrasoundHandler::UltrasoundHandler(const QString& applicationFolder, QObject* parent)
    : QObject(parent), m_receiver(ultrasound::factory::createUltrasoundReceiver(std::string(), 0))
{
    // Signals emitted on another thread are delivered queued, and Qt can only store arguments
    // whose types are registered.
    qRegisterMetaType<std::vector<ultrasound::UltrasoundReceiver::Message>>();
    qRegisterMetaType<uint64_t>("uint64_t");
    // Comes before the receiver that is kept is created, so a helper started through that one is
    // not hit.
    KillProcesses(ultrasound::kHelperExecutableName);
    // The path goes to the system as one program name: no quotes, no shell.
    const QString helper = applicationFolder + QStringLiteral("/../") + QLatin1String(ultrasound::kHelperExecutableName);
    // With the folder "/opt/x/bin" the helper is looked for in "/opt/x/bin/..", the parent folder.
    m_receiver = ultrasound::factory::createUltrasoundReceiver(helper.toUtf8().toStdString());
    m_listener = std::make_shared<UltrasoundListener>(this);
    m_receiver->setListener(m_listener);
}

UltrasoundHandler::~UltrasoundHandler()
{
    m_receiver->stopListening();
    m_receiver->quitUltrasound();
    // The receiver first: its destruction joins the reader thread, which may still be using the
    // listener (and through it this object).
    m_receiver.reset();
    m_listener.reset();
}

void UltrasoundHandler::startListening(int mode)
{
    // Returning does not mean that listening has begun; the outcome arrives in
    // onStartListeningFinished.
    m_receiver->startListening(mode);
}

void UltrasoundHandler::stopListening()
{
    m_receiver->stopListening();
}

void UltrasoundHandler::quit()
{
    m_receiver->quitUltrasound();
}

void UltrasoundHandler::getCurrentTime()
{
    m_receiver->getCurrentTime();
}

void UltrasoundHandler::getHistory(int duration)
{
    m_receiver->getHistory(duration);
}

void UltrasoundHandler::getVersion()
{
    m_receiver->getVersion();
}

// Runs from the event loop of the handler's thread, so baseUnitInfoReceived is emitted there and
// not on the reader thread.
void UltrasoundHandler::onUltrasoundDataReadyImpl(QString baseunitSN, QString passcode)
{
    emit baseUnitInfoReceived(baseunitSN, passcode);
}

} // namespace client
