#include "CastKeeper.h"

#include <screencast/ScreenCast.h>

#include <lol/lol.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform::screen {
namespace {

// Never destroyed: the thread that ends a kept cast may still wait while the process exits.
struct State {
    std::mutex mutex;
    std::condition_variable changed;
    CastKeeper::Kept kept;
    std::chrono::steady_clock::time_point until;
    unsigned generation = 0;
    bool exiting = false;
};

State& state()
{
    static State* s = [] {
        auto* made = new State;
        // Before the statics the casts' destructors use go (registered after they were made): from
        // then on a kept cast is left to the process's end instead of being ended.
        std::atexit([] {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().exiting = true;
        });
        return made;
    }();
    return *s;
}

} // namespace

void CastKeeper::keep(Kept kept, std::chrono::milliseconds howLong)
{
    State& s = state();
    Kept replaced;
    unsigned generation;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        replaced = std::move(s.kept);
        s.kept = std::move(kept);
        s.until = std::chrono::steady_clock::now() + howLong;
        generation = ++s.generation;
    }
    s.changed.notify_all();
    // Ended here, outside the lock: the cast's end waits for the portal.
    replaced = {};
    // Called from a capture's destructor: a thread that cannot be started (a machine out of threads
    // or memory) must not end the process there. The cast is then not kept: it ends at once, and the
    // capture that follows asks the desktop anew.
    try {
        startTimer(generation);
    } catch (const std::system_error& error) {
        Kept ending;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.generation == generation)
                ending = std::move(s.kept);
        }
        LOL_WARNING << "[CastKeeper] no thread could be started to end the kept screen cast in time (" << error.what()
                    << "): it ends now, the next capture asks the desktop anew";
        ending = {};
    }
}

void CastKeeper::startTimer(unsigned generation)
{
    std::thread([generation] {
        State& s = state();
        std::unique_lock<std::mutex> lock(s.mutex);
        s.changed.wait_until(lock, s.until, [&] { return s.generation != generation || s.exiting; });
        if (s.generation != generation || s.exiting)
            return;
        // Held while it ends, so that the process's end waits for it (see state()).
        Kept ending = std::move(s.kept);
        ending = {};
    }).detach();
}

CastKeeper::Kept CastKeeper::take()
{
    State& s = state();
    Kept taken;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        taken = std::move(s.kept);
        s.kept = {};
        ++s.generation;
    }
    s.changed.notify_all();
    // A new choice was asked for, or the share it showed has ended (a new share never takes what an
    // ended one showed): the kept cast ends here. One whose end was told stays for the capture that
    // waits as its share stops.
    if (taken.cast && (taken.cast->superseded() || (!taken.cast->ofShareNow() && !taken.lossTold)))
        taken = {};
    return taken;
}

} // namespace platform::screen
