#pragma once

#include <zkt/libconcurrency/task_base.h>

#include <memory>

namespace zkt::frameworks::concurrency {

// Many tasks run as one.
class TaskListBase : public TaskBase {
public:
    explicit TaskListBase(const std::string& name) : TaskBase(name) {}
    virtual void addTask(std::shared_ptr<TaskBase> task) = 0;
};

} // namespace zkt::frameworks::concurrency
