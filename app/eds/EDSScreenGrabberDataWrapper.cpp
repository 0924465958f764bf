#include "eds/EDSScreenGrabberDataWrapper.h"

#include "eds/EDSScreenGrabberDataBase.h"

#include <utility>

EDSScreenGrabberDataWrapper::EDSScreenGrabberDataWrapper() : mvOwner(QStringLiteral("EDSScreenGrabberDataWrapper")) {}

EDSScreenGrabberDataWrapper::EDSScreenGrabberDataWrapper(const QString& owner, EDSScreenGrabberDataBase* data)
    : mvData(data), mvOwner(owner)
{
    if (mvData)
        mvData->mpRef(referenceName());
}

EDSScreenGrabberDataWrapper::EDSScreenGrabberDataWrapper(const EDSScreenGrabberDataWrapper& other)
    : mvData(other.mvData), mvOwner(other.mvOwner), mvIndex(other.mvIndex + 1)
{
    if (mvData)
        mvData->mpRef(referenceName());
}

EDSScreenGrabberDataWrapper::EDSScreenGrabberDataWrapper(EDSScreenGrabberDataWrapper&& other) noexcept
    : mvData(std::exchange(other.mvData, nullptr)), mvOwner(std::move(other.mvOwner)),
      mvIndex(std::exchange(other.mvIndex, 0))
{
    other.mvOwner = QString();
}

EDSScreenGrabberDataWrapper& EDSScreenGrabberDataWrapper::operator=(const EDSScreenGrabberDataWrapper& other)
{
    if (this == &other)
        return *this;
    // Take the new reference before giving back the old one: assigning a wrapper of the same item
    // must never let its count touch 0 in between.
    const uint32_t index = other.mvIndex + 1;
    if (other.mvData)
        other.mvData->mpRef(referenceName(other.mvOwner, index));
    if (mvData)
        mvData->mpUnRef(referenceName());
    mvData = other.mvData;
    mvOwner = other.mvOwner;
    mvIndex = index;
    return *this;
}

EDSScreenGrabberDataWrapper& EDSScreenGrabberDataWrapper::operator=(EDSScreenGrabberDataWrapper&& other) noexcept
{
    if (this == &other)
        return *this;
    if (mvData)
        mvData->mpUnRef(referenceName());
    mvData = std::exchange(other.mvData, nullptr);
    mvIndex = std::exchange(other.mvIndex, 0);
    std::swap(mvOwner, other.mvOwner);
    return *this;
}

EDSScreenGrabberDataWrapper::~EDSScreenGrabberDataWrapper()
{
    if (mvData)
        mvData->mpUnRef(referenceName());
}

QString EDSScreenGrabberDataWrapper::referenceName() const
{
    return referenceName(mvOwner, mvIndex);
}

QString EDSScreenGrabberDataWrapper::referenceName(const QString& owner, uint32_t index)
{
    return QStringLiteral("%1_%2").arg(owner).arg(index, 2, 10, QLatin1Char('0'));
}
