#pragma once

// One-shot and periodic timers of the osa layer: each timer calls back on its own worker thread.
#include "osa/osa.h"

enum osaTimerMode : uint32_t {
    osaTimerOneShot = 0,
    osaTimerPeriodic = 1,
};

typedef void (*osaTimerCallback)(void* context);
struct osaTimerCell;
typedef osaTimerCell* osaTimerHandle;

// A disarmed timer whose worker already runs. A null callback throws std::invalid_argument
// ("Please provide a callbackFunction").
osaTimerHandle osa_timer_create(uint32_t mode, osaTimerCallback callback, void* context);
// Arms the timer: it fires intervalMs from now (a running countdown restarts). A periodic timer is
// re-armed interval after each callback returns, unless a start or stop came during the callback.
uint32_t osa_timer_start(osaTimerHandle timer, uint32_t intervalMs);
uint32_t osa_timer_stop(osaTimerHandle timer);
// Stops the timer and waits for its worker (a running callback finishes first). Not from the
// timer's own callback.
uint32_t osa_timer_destroy(osaTimerHandle timer);
