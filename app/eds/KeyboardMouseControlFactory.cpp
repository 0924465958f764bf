/*
 * Makes keyboard and mouse controls through a replaceable creator function, which one mutex guards
 * against concurrent swaps and reads.
 */
#include "eds/EDSKeyboardMouseControl.h"
#include "eds/KeyboardMouseControl.h"

#include <mutex>

namespace edsserver::factory {
namespace {

CreateKeyboardMouseControl defaultCreator()
{
    return [] { return std::unique_ptr<KeyboardMouseControl>(new EDSKeyboardMouseControl()); };
}

std::mutex& creatorMutex()
{
    static std::mutex mutex;
    return mutex;
}

CreateKeyboardMouseControl& creator()
{
    // Initialised on first use, so it does not depend on the order of static initialisation
    // between source files.
    static CreateKeyboardMouseControl create = defaultCreator();
    return create;
}

} // namespace

std::unique_ptr<KeyboardMouseControl> createKeyboardMouseControl()
{
    CreateKeyboardMouseControl create;
    {
        std::lock_guard<std::mutex> lock(creatorMutex());
        // Copied so that the creator runs without the lock; a slow one then holds up no other
        // caller.
        create = creator();
    }
    return create();
}

namespace testing {

void setCreateKeyboardMouseControlFunction(CreateKeyboardMouseControl create)
{
    std::lock_guard<std::mutex> lock(creatorMutex());
    // The old creator moves into the parameter and is destroyed after the lock is released.
    creator().swap(create);
}

void resetCreateKeyboardMouseControlFunction()
{
    std::lock_guard<std::mutex> lock(creatorMutex());
    creator() = defaultCreator();
}

} // namespace testing
} // namespace edsserver::factory
