#pragma once

namespace zkt::frameworks::genericmodel {

namespace model {
class Signal;
}

// Called each time a signal it subscribed to is raised, on the raising thread; the arguments
// are what the signal's parameters hold. Must unsubscribe before it dies.
class SignalSubscriberInterface {
public:
    virtual ~SignalSubscriberInterface() = default;
    virtual void onSignal(const model::Signal& signal) = 0;
};

} // namespace zkt::frameworks::genericmodel
