#pragma once

// Runs a function when the scope ends, also when a failed ASSERT returns early: declared after the
// stack objects that callbacks or threads use, it ends those users before the objects go.
#include <functional>
#include <utility>

namespace bg4test {

class OnExit {
public:
    explicit OnExit(std::function<void()> action)
        : action_(std::move(action))
    {
    }
    ~OnExit()
    {
        if (action_)
            action_();
    }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    std::function<void()> action_;
};

} // namespace bg4test
