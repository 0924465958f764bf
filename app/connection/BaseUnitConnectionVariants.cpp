/*
 * Holds the process-wide variant factory and Button finder behind one mutex. Callers replace them
 * through the setters, and an empty one yields null or an empty list.
 */
#include "connection/BaseUnitConnectionVariants.h"

#include "connection/BaseUnitConnectionMediator.h"

#include <mutex>

namespace client {

namespace {
std::mutex& mutex()
{
    static std::mutex m;
    return m;
}
VariantFactory& factory()
{
    static VariantFactory f;
    return f;
}
ButtonFinder& finder()
{
    static ButtonFinder f;
    return f;
}
} // namespace

void setVariantFactory(VariantFactory f)
{
    std::lock_guard<std::mutex> lock(mutex());
    factory() = std::move(f);
}

VariantFactory variantFactory()
{
    std::lock_guard<std::mutex> lock(mutex());
    return factory();
}

std::unique_ptr<BaseUnitConnectionMediator> makeVariant(const VariantRequest& request)
{
    VariantFactory f;
    {
        // Only the copy is made under the lock. The mutex is not recursive, so a factory that
        // itself called variantFactory() would deadlock if it ran inside.
        std::lock_guard<std::mutex> lock(mutex());
        f = factory();
    }
    return f ? f(request) : nullptr;
}

void setButtonFinder(ButtonFinder f)
{
    std::lock_guard<std::mutex> lock(mutex());
    finder() = std::move(f);
}

QList<USBDeviceMetaData> findConnectedButtons()
{
    ButtonFinder f;
    {
        std::lock_guard<std::mutex> lock(mutex());
        f = finder();
    }
    return f ? f() : QList<USBDeviceMetaData>();
}

} // namespace client
