#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

class EDSScreenGrabberDataBase;

// Value handle holding one named reference on an item: the payload of queued frame signals.
// Its reference name is the owner name followed by "_" and the copy index with at least two digits
// (sgVideoDataAvailable_00, its copy sgVideoDataAvailable_01, ...).
class EDSScreenGrabberDataWrapper {
public:
    EDSScreenGrabberDataWrapper();
    EDSScreenGrabberDataWrapper(const QString& owner, EDSScreenGrabberDataBase* data);
    EDSScreenGrabberDataWrapper(const EDSScreenGrabberDataWrapper& other);
    EDSScreenGrabberDataWrapper(EDSScreenGrabberDataWrapper&& other) noexcept;
    EDSScreenGrabberDataWrapper& operator=(const EDSScreenGrabberDataWrapper& other);
    EDSScreenGrabberDataWrapper& operator=(EDSScreenGrabberDataWrapper&& other) noexcept;
    ~EDSScreenGrabberDataWrapper();

    EDSScreenGrabberDataBase* data() const { return mvData; }
    const QString& ownerName() const { return mvOwner; }
    uint32_t copyIndex() const { return mvIndex; }
    QString referenceName() const;

private:
    static QString referenceName(const QString& owner, uint32_t index);

    EDSScreenGrabberDataBase* mvData = nullptr;
    QString mvOwner;
    uint32_t mvIndex = 0;
};

Q_DECLARE_METATYPE(EDSScreenGrabberDataWrapper)
