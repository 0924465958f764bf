#include "screencast/ScreenCastPortal.h"

#include "PortalConversation.h"
#include "PortalAnswer.h"
#include "screencast/StartCancel.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QThread>

#include <atomic>

#include <unistd.h>

namespace platform::screencast {
namespace {

// How long a question waits for the portal (a portal that is slow to start answers within it).
constexpr int kQuestionMs = 25000;

} // namespace

ScreenCastPortal::ScreenCastPortal(const QString& busAddress)
    : m_thread(new QThread)
    , m_conversation(new PortalConversation(busAddress))
{
    m_thread->setObjectName(QStringLiteral("screencast-portal"));
    m_conversation->moveToThread(m_thread);
    // Deleted on its own thread once that thread's loop has ended: nothing of the conversation runs
    // any more, and nothing of it outlives its thread.
    QObject::connect(m_thread, &QThread::finished, m_conversation, &QObject::deleteLater);
    m_thread->start();
}

ScreenCastPortal::~ScreenCastPortal()
{
    PortalConversation* conversation = m_conversation;
    // Waits for the conversation thread only, never for the desktop: end() sends its closes and lets
    // go of the bus without awaiting an answer. (Work only queued could be dropped by quit() below.)
    conversation->post(
        [conversation] {
            conversation->end({CastOutcome::GivenUp, QStringLiteral("the screen-cast session was ended")});
        },
        true);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

uint32_t ScreenCastPortal::availableSourceTypes(const std::shared_ptr<StartCancel>& cancel)
{
    auto answer = std::make_shared<PortalAnswer<uint32_t>>();
    const PortalAnswerWake<uint32_t> wake(cancel, answer);
    PortalConversation* conversation = m_conversation;
    conversation->post([conversation, answer] {
        conversation->readProperties(PortalConversation::Portal::ScreenCast,
                                     [answer](const QVariantMap& properties, bool answered) {
                                         answer->give(answered ? properties.value(QStringLiteral("AvailableSourceTypes")).toUInt()
                                                               : 0);
                                     });
    });
    uint32_t types = 0;
    answer->wait(kQuestionMs, &types);
    return types;
}

QString ScreenCastPortal::controlMissing(const std::shared_ptr<StartCancel>& cancel)
{
    auto answer = std::make_shared<PortalAnswer<QString>>();
    const PortalAnswerWake<QString> wake(cancel, answer);
    PortalConversation* conversation = m_conversation;
    conversation->post([conversation, answer] {
        conversation->readProperties(PortalConversation::Portal::RemoteDesktop,
                                     [answer](const QVariantMap& properties, bool answered) {
                                         answer->give(PortalConversation::remoteDesktopMissing(properties, answered));
                                     });
    });
    QString missing;
    if (!answer->wait(kQuestionMs, &missing))
        return QStringLiteral("the desktop's portal did not answer");
    return missing;
}

CastOutcome ScreenCastPortal::start(const CastRequest& request, int timeoutMs, const std::shared_ptr<StartCancel>& cancel)
{
    const std::shared_ptr<StartCancel> any = request.withdrawn ? StartCancel::either(cancel, request.withdrawn) : cancel;
    if (any && any->cancelled())
        return {CastOutcome::GivenUp, QStringLiteral("the start was given up before the desktop was asked")};
    auto answer = std::make_shared<PortalAnswer<CastOutcome>>();
    const PortalAnswerWake<CastOutcome> wake(any, answer);
    PortalConversation* conversation = m_conversation;
    // Whether the person was told of a dialog: a start that runs out of time without one waited
    // for no person.
    auto dialogTold = std::make_shared<std::atomic<bool>>(false);
    CastRequest asked = request;
    asked.progress = [dialogTold, progress = request.progress](CastProgress p) {
        if (p == CastProgress::DialogWaiting)
            *dialogTold = true;
        if (progress)
            progress(p);
    };
    conversation->post([conversation, asked, answer] {
        conversation->begin(asked, [answer](const CastOutcome& outcome) {
            // One that comes after the wait ended (its remote) is let go of here.
            if (!answer->give(outcome) && outcome.fd >= 0)
                ::close(outcome.fd);
        });
    });
    CastOutcome outcome;
    if (answer->wait(timeoutMs, &outcome))
        return outcome;
    CastOutcome ending;
    const bool withdrawn = request.withdrawn && request.withdrawn->cancelled();
    if (withdrawn) {
        ending = {CastOutcome::GivenUp, QStringLiteral("the start was withdrawn while the desktop had not answered")};
        LOL_INFO << "[ScreenCastPortal::start] " << ending.reason
                 << ": its screen-cast session is closed (the dialog with it), its request left to the portal";
    } else if (cancel && cancel->cancelled()) {
        ending = {CastOutcome::GivenUp, QStringLiteral("the start was given up while the desktop had not answered")};
        LOL_INFO << "[ScreenCastPortal::start] " << ending.reason << ": the screen-cast session and its dialog are closed";
    } else if (!*dialogTold) {
        // No dialog showed: nothing was the person's to answer, the desktop left the start unanswered.
        ending = {CastOutcome::Unanswered,
                  QStringLiteral("no answer from the desktop within %1 s, and no dialog showed").arg(timeoutMs / 1000)};
        LOL_WARNING << "[ScreenCastPortal::start] " << ending.reason << "; the screen-cast session is given up";
    } else {
        ending = {CastOutcome::TimedOut, QStringLiteral("no answer from the desktop within %1 s").arg(timeoutMs / 1000)};
        LOL_WARNING << "[ScreenCastPortal::start] " << ending.reason << "; the screen-cast session is given up";
    }
    // An outcome given between the wait's end and now is let go of too.
    const CastOutcome late = answer->abandon();
    if (late.fd >= 0)
        ::close(late.fd);
    // Ended on the conversation thread without waiting for it or for the desktop.
    conversation->post([conversation, ending, withdrawn] {
        if (withdrawn)
            conversation->withdraw(ending);
        else
            conversation->end(ending);
    });
    return ending;
}

void ScreenCastPortal::notify(const QString& method, const QVariantList& arguments)
{
    PortalConversation* conversation = m_conversation;
    conversation->post([conversation, method, arguments] { conversation->notify(method, arguments); });
}

void ScreenCastPortal::pointerMotionAbsolute(uint32_t node, double x, double y)
{
    notify(QStringLiteral("NotifyPointerMotionAbsolute"), {node, x, y});
}

void ScreenCastPortal::pointerButton(int button, bool pressed)
{
    notify(QStringLiteral("NotifyPointerButton"), {button, uint32_t(pressed ? 1 : 0)});
}

void ScreenCastPortal::pointerAxisDiscrete(uint32_t axis, int steps)
{
    notify(QStringLiteral("NotifyPointerAxisDiscrete"), {axis, steps});
}

void ScreenCastPortal::keyboardKeysym(int keysym, bool pressed)
{
    notify(QStringLiteral("NotifyKeyboardKeysym"), {keysym, uint32_t(pressed ? 1 : 0)});
}

void ScreenCastPortal::watchCast(PipeWireStream* stream, std::function<bool()> skip,
                                 std::function<void(const QString& silent)> changed)
{
    PortalConversation* conversation = m_conversation;
    conversation->post([conversation, stream, skip, changed] { conversation->watchCast(stream, skip, changed); });
}

void ScreenCastPortal::stopWatch()
{
    PortalConversation* conversation = m_conversation;
    conversation->post([conversation] { conversation->stopWatch(); }, true);
}

void ScreenCastPortal::watchUntilAnswered(int everyMs, std::function<void()> answered)
{
    PortalConversation* conversation = m_conversation;
    conversation->post([conversation, everyMs, answered] { conversation->watchUntilAnswered(everyMs, answered); });
}

bool ScreenCastPortal::closedByDesktop() const
{
    return m_conversation->closedByDesktop.load();
}

} // namespace platform::screencast
