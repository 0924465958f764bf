#pragma once

#include <QStringList>

#include <chrono>
#include <functional>

namespace platform::screen {

// Tells whether the end of a screen cast is its screen going away (a monitor unplugged, taken off
// the desktop) or the desktop ending the cast itself, and whether the desktop's screens changed
// since a moment of the cast's life. Neither portal says which screen its cast shows in a way the X
// server's list names (the wlr portal tells no place at all), and both end the cast alike in either
// case; what is left is whether a screen of the desktop went with the cast.
// The desktop's screens are looked at now and then while the cast runs. A look counts only once the
// cast was still running a second after it: a screen that goes at the cast's end is then in the
// counted look, whichever comes first of the cast's end and the X server's news. At the end, a
// screen of that look missing now, or within a moment (the desktop tells the X server on its own
// time), means the cast's screen went. The watch goes with its cast from one capture to the next
// (see CastKeeper); it reads the screens only through the function each call is given.
class CastScreenWatch {
public:
    using Clock = std::chrono::steady_clock;
    // The desktop's screens as the X server tells them: their names, and when they last changed
    // (the server's configuration time; 0: not told).
    struct Look {
        QStringList names;
        unsigned long changedAt = 0;
        bool sameAs(const Look& other) const;
    };
    using Screens = std::function<Look()>;
    enum class End {
        Undecided,  // not yet: ask again
        ScreenGone, // a screen went with the cast
        Ended,      // the desktop ended it, its screens as they were
    };
    static constexpr std::chrono::milliseconds kLookEvery{1000};
    // How long after the cast's end a screen may still be seen to go.
    static constexpr std::chrono::milliseconds kSettle{1500};

    // The cast still runs (a picture was taken from it): looks at the screens at most once a second.
    void running(Clock::time_point now, const Screens& screens);
    // Whether the screens changed since the counted look (a capture let go of the cast since then
    // may be one stopped to be started again for that change).
    bool changedSinceCounted(const Look& now) const;
    // After the cast ended: the verdict, Undecided for up to kSettle from the first call. Reads the
    // screens at most every kLookAgain.
    End end(Clock::time_point now, const Screens& screens);

private:
    static constexpr std::chrono::milliseconds kLookAgain{100};

    bool m_looked = false;
    Look m_counted; // a look the cast outlived by a second
    Look m_last;    // the latest look
    Clock::time_point m_lastAt;
    bool m_ending = false;
    Clock::time_point m_endSeen;
    Clock::time_point m_endLookedAt;
    End m_verdict = End::Undecided;
};

} // namespace platform::screen
