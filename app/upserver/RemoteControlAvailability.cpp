#include "upserver/RemoteControlAvailability.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <screencast/ScreenCast.h>

#include <QMetaObject>

#include <mutex>

using platform::screencast::ScreenCast;

const char* const RemoteControlAvailability::kUnavailableEvent = R"({"type":"onRemoteControlUnavailable"})";
const char* const RemoteControlAvailability::kNotAllowedEvent =
    R"({"Reason":"notAllowed","type":"onRemoteControlUnavailable"})";

// Hands a cast's report to the object while it lives: the cast's thread posts under the lock, the
// destructor clears the target under it, and Qt drops what was posted to an object it deletes.
struct RemoteControlAvailability::Relay {
    std::mutex mutex;
    RemoteControlAvailability* target = nullptr;
};

RemoteControlAvailability::RemoteControlAvailability(Hooks hooks)
    : m_hooks(std::move(hooks))
    , m_relay(std::make_shared<Relay>())
{
    m_relay->target = this;
}

RemoteControlAvailability::~RemoteControlAvailability()
{
    {
        std::lock_guard<std::mutex> lock(m_relay->mutex);
        m_relay->target = nullptr;
    }
    ScreenCast::setControlWanted(false);
}

void RemoteControlAvailability::watch()
{
    std::shared_ptr<Relay> relay = m_relay;
    ScreenCast::setControlWanted(true, [relay](bool granted, bool refusedByPerson, const QString& reason) {
        std::lock_guard<std::mutex> lock(relay->mutex);
        if (RemoteControlAvailability* target = relay->target)
            QMetaObject::invokeMethod(
                target, [target, granted, refusedByPerson, reason] {
                    target->onControlReported(granted, refusedByPerson, reason);
                },
                Qt::QueuedConnection);
    });
    // A cast that runs already (a share that goes on over a resumed connection) reports nothing more.
    const std::shared_ptr<ScreenCast> running = ScreenCast::running();
    if (running && !running->controlGranted()) {
        onControlReported(false, running->controlRefusedByPerson(),
                          running->controlReason().isEmpty()
                              ? QStringLiteral("the running screen cast was started without control")
                              : running->controlReason());
        return;
    }
    // A desktop that cannot give control whatever the person chooses (no remote-desktop portal, or
    // one that cannot keep the choice, whose casts then go without control): the room is told now,
    // not after the first share.
    const QString missing = ScreenCast::controlMissing();
    if (!missing.isEmpty())
        onControlReported(false, false, missing);
}

void RemoteControlAvailability::onControlReported(bool granted, bool refusedByPerson, const QString& reason)
{
    if (granted || m_told)
        return;
    m_told = true;
    LOL_WARNING << "[RemoteControlAvailability] control from the room is not available on this desktop ("
                << reason << "); the room is told by closing the remote-control module";
    if (m_hooks.tellRoom)
        m_hooks.tellRoom();
    if (m_hooks.notify)
        m_hooks.notify(QString::fromLatin1(refusedByPerson ? kNotAllowedEvent : kUnavailableEvent));
}
