#pragma once

#include <memory>

namespace donglecontroller {

// The Ruz4 Uzeriv's two keys.
class Buttons {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onMainButtonPressed() = 0;
        virtual void onMainButtonReleased() = 0;
        virtual void onQuickButtonPressed() = 0;
        virtual void onQuickButtonReleased() = 0;
    };

    virtual ~Buttons() = default;
    // Held weakly; replaces the previous listener.
    virtual void setListener(std::weak_ptr<Listener> listener) = 0;
};

} // namespace donglecontroller
