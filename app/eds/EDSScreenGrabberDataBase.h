#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <mutex>

// Base of every item that travels through the capture chain: an identifier and a reference count
// with the names of the holders. Items live on the heap and delete themselves when the release
// that brings the count to 0 happens (exactly once, also when threads release at the same time).
class EDSScreenGrabberDataBase {
public:
    explicit EDSScreenGrabberDataBase(int32_t id);
    virtual ~EDSScreenGrabberDataBase();
    EDSScreenGrabberDataBase(const EDSScreenGrabberDataBase&) = delete;
    EDSScreenGrabberDataBase& operator=(const EDSScreenGrabberDataBase&) = delete;

    int32_t type() const { return mvId; }

    // A non-empty owner is recorded; unnamed references (the pools') are only counted.
    void mpRef(const QString& owner);
    // Releases one reference; a named release that does not match exactly one recorded holder is
    // logged and still counts. May delete the item.
    void mpUnRef(const QString& owner);

    uint32_t referenceCount() const; // diagnostics only: read without the lock
    bool isShared() const;
    QStringList owners() const;

private:
    const int32_t mvId;
    mutable std::mutex mvMutex;
    std::atomic<uint32_t> mvRefCount{0}; // changed under mvMutex; atomic so diagnostics may read it
    QStringList mvOwners;
};
