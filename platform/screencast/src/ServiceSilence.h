#pragma once

#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>

#include <chrono>

namespace platform::screencast {

// What one round of questions found of one of the desktop's services (PortalConversation::probe).
struct ServiceLook {
    QString program;
    bool onBus = true;       // its name has an owner (a service not running is left alone)
    bool answered = false;   // its ping came back within the round's time
    bool runsDialog = false; // a back end that runs a program of its own: the person's dialog
    bool working = false;    // its process ran, or waited for a processor, during the round
    bool seen = false;       // its process could be looked at (its /proc entry)
};

// Which of the desktop's services hangs, judged from successive rounds. A service that answers no
// ping may be busy: the wlr portal answers nothing while its one loop does Start's work, and at
// nice 19 beside a full load it takes seconds to get a processor at all. So a service counts as
// silent in a round only when it neither answered its ping nor did any work (its process neither
// ran nor waited for a processor meanwhile: stopped, or blocked on something that does not come,
// as the wlr portal waiting in its Wayland read), and as hung once it was silent in every round for
// `hungAfterMs` and in two at least; one whose process cannot be looked at (another process
// namespace) only after kHungUnseenMs, as long as a step of a loaded laptop takes. While a back end
// runs its dialog nothing is hung: the person chooses, and the wlr portal answers nothing meanwhile
// (a portal that stops then is judged once the dialog has gone).
//
// Work is no answer, though: a service that spins (the wlr portal on a PipeWire connection that
// died, one whole processor) works for ever and answers nothing. So each service's run of rounds
// without an answer to its ping is also counted whatever it does (mute), for the calls no person
// answers: such a call's service that stays mute past their bound hangs too.
class ServiceSilence {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kHungUnseenMs = 20000;
    explicit ServiceSilence(int hungAfterMs)
        : m_hungAfterMs(hungAfterMs)
    {
    }

    // One round asked at `askedAt` and concluded at `doneAt`: the program that hangs (the first
    // found), empty when none does.
    QString judge(const QList<ServiceLook>& round, Clock::time_point askedAt, Clock::time_point doneAt);
    // In the last round: a service worked (the call under way may be its work); a back end ran its
    // dialog; the programs that answered no ping.
    bool working() const { return m_working; }
    bool dialogShows() const { return m_dialog; }
    QStringList unanswered() const { return m_unanswered; }
    // The program (the first found) that answered no ping in every round for `ms` and in two at
    // least, working or not, while no back end ran its dialog; empty when none did. From the
    // rounds judged so far, the last one done at `doneAt`.
    QString muteFor(int ms, Clock::time_point doneAt) const;
    void reset();

private:
    struct Run {
        Clock::time_point since; // when the first round of the run was asked
        int rounds = 0;
    };
    int m_hungAfterMs;
    QMap<QString, Run> m_silent;
    QMap<QString, Run> m_mute; // the runs of rounds without an answer, working or not
    bool m_working = false;
    bool m_dialog = false;
    QStringList m_unanswered;
};

} // namespace platform::screencast
