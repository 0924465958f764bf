#pragma once

#include "meetingia/IUCAppDetector.h"

namespace meetingia {

// The base of every detector: the enabled flag and the weak references to the listener and the
// delegate. A report locks the listener for one call and is dropped when it is gone; the same holds
// for the delegate's questions.
class UCDetector : public IUCAppDetector {
public:
    ~UCDetector() override = default;
    void setEventListener(std::weak_ptr<EventListener> listener) override { _eventListener = std::move(listener); }
    void setHostFlowDelegate(std::weak_ptr<HostFlowDelegate> delegate) override
    {
        _hostFlowDelegate = std::move(delegate);
    }
    bool isEnabled() const override { return _enabled; }
    void setEnabled(bool enabled) override { _enabled = enabled; }
    void reset() override {}

protected:
    bool _enabled = true;
    std::weak_ptr<EventListener> _eventListener;
    std::weak_ptr<HostFlowDelegate> _hostFlowDelegate;
};

} // namespace meetingia
