#pragma once

#include <zkt/libconcurrency/task_base.h>

#include <functional>

namespace zkt::frameworks::concurrency {

// A task around a plain function; an empty function makes execute do nothing.
class TaskFunction : public TaskBase {
public:
    TaskFunction(std::function<void()> function, const std::string& name);
    void execute() override;

private:
    std::function<void()> m_function;
};

} // namespace zkt::frameworks::concurrency
