#pragma once

#include "DesktopServices.h"
#include "ServiceSilence.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

class QTimer;

namespace platform::screencast {

class PipeWireStream;

// Whether a running cast's pictures can still come, judged on the conversation's thread from what
// its stream does. A stream that takes buffers delivers: nothing is asked and nothing is silent,
// whoever else is (xdg-desktop-portal carries no pictures). One that has taken none for kQuietMs
// (a still screen, or something stopped) asks those its pictures come through, a round at a time:
// PipeWire (a round trip on the stream's own connection) and the back end that casts (the bus's
// ping), and looks at their processes; ServiceSilence judges them. A round that finds all answering
// is followed by the next after kRoundEveryMs, one that does not after kRecheckMs. PipeWire's
// session manager, which makes the stream's link, is silent when the stream has waited for its link
// for kLinkBoundMs while PipeWire and the back end answer and work on nothing: since it connected,
// or since a link it had went (a session manager that ended takes its links with it). `changed`
// hears the program that stopped the pictures, and empty once pictures come again or all answer.
// The stream is only read as its loop last reported it (PipeWireStream::buffersTaken and the
// others, no lock taken): a loop that does not even take up PipeWire's round trip is stuck in this
// program, and told as kStreamLoop once it was so for kHungAfterMs.
class CastWatch : public QObject {
public:
    // One round of pings to these services (PortalConversation::probe); nothing once this is gone.
    using Probe = std::function<void(const QList<DesktopService>&, std::function<void(const QList<ServiceLook>&)>)>;
    static constexpr int kTickMs = 500;
    static constexpr int kQuietMs = 2000;
    static constexpr int kRoundEveryMs = 3000;
    static constexpr int kRecheckMs = 500;
    static constexpr int kAnswerMs = 1000; // as the bus's ping
    static constexpr int kLinkBoundMs = 6000;
    // The room's picture stalls and comes back by itself: told once silent for this long.
    static constexpr int kHungAfterMs = 2000;

    using Clock = std::chrono::steady_clock;
    // The name told for the stream's own loop thread that stopped.
    static const QString kStreamLoop;

    // `stream` outlives this object; `skip`: a new start runs, whose dialog may hold the back end.
    // `now` and `tickMs`: the clock and the pace of its looks (tests run them faster).
    CastWatch(PipeWireStream* stream, QList<DesktopService> backEnds, Probe probe, std::function<bool()> skip,
              std::function<void(const QString& silent)> changed, QObject* parent,
              std::function<Clock::time_point()> now = &Clock::now, int tickMs = kTickMs);

    // Where the stream tells the process that made its node (PipeWireStream::producerPid), the back
    // ends asked are the portal back ends that process owns on the bus (`of`), in place of those
    // inferred from the portal's files; where it owns none (GNOME's shell makes the pictures, its
    // back end only hands them over) or nothing is told, the inferred ones stay.
    void readBackEndFrom(std::function<QList<DesktopService>(qint64 pid)> of) { m_backEndOf = std::move(of); }
    // The back ends asked from now on, as the bus told them (`how`, for the log); those read from
    // the producer's process stay.
    void useBackEnds(const QList<DesktopService>& backEnds, const QString& how);

private:
    void onTick();
    void readBackEnd();
    void startRound(Clock::time_point now);
    void conclude(Clock::time_point now);
    void tell(const QString& silent, const QString& why);

    PipeWireStream* m_stream;
    QList<DesktopService> m_backEnds;
    std::function<QList<DesktopService>(qint64)> m_backEndOf;
    bool m_backEndRead = false; // the producer's process was looked up on the bus
    bool m_byProducer = false;  // and owns the back ends asked
    Probe m_probe;
    std::function<bool()> m_skip;
    std::function<void(const QString&)> m_changed;
    std::function<Clock::time_point()> m_now;
    QTimer* m_timer;
    ServiceSilence m_silence{kHungAfterMs};
    uint64_t m_buffers = 0;
    Clock::time_point m_quietSince;
    Clock::time_point m_nextRound;
    // The round under way: when it was asked, PipeWire's round trip and process then, the back
    // ends' looks once they came.
    bool m_inRound = false;
    uint64_t m_round = 0; // a round's looks that come after a newer one began are dropped
    Clock::time_point m_askedAt;
    uint64_t m_pipeWireAsk = 0;
    ProcessLook m_pipeWireBefore;
    bool m_backEndsLooked = false;
    QList<ServiceLook> m_backEndLooks;
    QString m_told;
};

} // namespace platform::screencast
