#include <zkt/libconcurrency/task_function.h>

namespace zkt::frameworks::concurrency {

TaskFunction::TaskFunction(std::function<void()> function, const std::string& name)
    : TaskBase(name), m_function(std::move(function))
{
}

void TaskFunction::execute()
{
    if (m_function)
        m_function();
}

} // namespace zkt::frameworks::concurrency
