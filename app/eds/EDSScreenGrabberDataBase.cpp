#include "eds/EDSScreenGrabberDataBase.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

EDSScreenGrabberDataBase::EDSScreenGrabberDataBase(int32_t id) : mvId(id) {}

EDSScreenGrabberDataBase::~EDSScreenGrabberDataBase() = default;

void EDSScreenGrabberDataBase::mpRef(const QString& owner)
{
    std::lock_guard<std::mutex> lock(mvMutex);
    ++mvRefCount;
    if (!owner.isEmpty())
        mvOwners.append(owner);
}

void EDSScreenGrabberDataBase::mpUnRef(const QString& owner)
{
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(mvMutex);
        const uint32_t count = --mvRefCount;
        if (!owner.isEmpty()) {
            const int removed = mvOwners.removeAll(owner);
            if (removed != 1)
                LOL_ERROR << "[EDSScreenGrabberDataBase] mpUnRef invalid usage detected. by " << owner
                          << ", count: " << removed;
        }
        // Decided from the value reached inside the lock: only the last release deletes.
        last = count == 0;
    }
    if (last)
        delete this;
}

uint32_t EDSScreenGrabberDataBase::referenceCount() const
{
    return mvRefCount.load(std::memory_order_relaxed);
}

bool EDSScreenGrabberDataBase::isShared() const
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return mvRefCount > 1;
}

QStringList EDSScreenGrabberDataBase::owners() const
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return mvOwners;
}
