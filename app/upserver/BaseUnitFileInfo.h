#pragma once

#include <QByteArray>
#include <QDebug>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

// A file the Base Unit offers to the client (for example an annotated whiteboard). Created and
// filled in the connection's thread; the user interface accepts or rejects it and follows
// sgProgress / sgCompleted. Header-only on purpose: the connection layer carries it in its
// signals and cannot link the sharing session (which links the connection), so its meta-object
// is generated with the `connection` target. For the same reason it logs through Qt's message
// handler (the application routes it into the log), not through lol.
//
// Invariant: receivedData never grows beyond totalSize (itself at most kMaximumTotalSize, the
// largest resource the client declares it accepts), whatever the Base Unit sends.
class BaseUnitFileInfo : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint32_t kMaximumTotalSize = 99999999;

    BaseUnitFileInfo(QString aId, QString aTitle, QString aDescription, QObject* parent = nullptr)
        : QObject(parent), id(std::move(aId)), title(std::move(aTitle)), description(std::move(aDescription))
    {
    }
    ~BaseUnitFileInfo() override = default;

    virtual void getInfo(QString& aId, QString& aTitle, QString& aDescription) = 0;
    virtual void accept() = 0;
    virtual void reject() = 0;
    virtual QByteArray& data() = 0;

    // Appends one received segment. The first segment fixes the announced total size; later
    // announcements are ignored. Bytes beyond the total are logged and dropped; a total of 0 (or
    // one above kMaximumTotalSize) keeps nothing and reports no progress. Progress is computed in
    // 64 bits and sgCompleted fires once, on the segment that reaches the total.
    void appendSegment(const QString& resourceID, const QByteArray& segment, uint aTotalSize)
    {
        if (!sizeKnown) {
            sizeKnown = true;
            totalSize = aTotalSize;
            if (totalSize > kMaximumTotalSize)
                qWarning("[BaseUnitFileInfo::appendSegment] announced size %u exceeds the accepted maximum",
                         totalSize);
        }
        if (totalSize == 0 || totalSize > kMaximumTotalSize) {
            qWarning("[BaseUnitFileInfo::appendSegment] no usable total size; %d bytes dropped for %s",
                     segment.size(), qPrintable(resourceID));
            return;
        }
        const std::uint64_t held = static_cast<std::uint64_t>(receivedData.size());
        const std::uint64_t room = totalSize - held; // held <= totalSize always
        const std::uint64_t incoming = static_cast<std::uint64_t>(segment.size());
        const std::uint64_t kept = incoming < room ? incoming : room;
        if (kept < incoming)
            qWarning("[BaseUnitFileInfo::appendSegment] %llu bytes beyond the total of %u dropped for %s",
                     static_cast<unsigned long long>(incoming - kept), totalSize, qPrintable(resourceID));
        if (kept == 0)
            return;
        receivedBytes += static_cast<std::uint32_t>(kept);
        receivedData.append(segment.constData(), static_cast<int>(kept));
        const std::uint64_t size = held + kept;
        emit sgProgress(static_cast<int>(size * 100u / totalSize));
        if (size == totalSize)
            emit sgCompleted();
    }

    // All announced bytes arrived (sgCompleted has fired).
    bool complete() const
    {
        return sizeKnown && totalSize != 0 && totalSize <= kMaximumTotalSize &&
               static_cast<std::uint64_t>(receivedData.size()) == totalSize;
    }

signals:
    void sgRemoved();
    void sgProgress(int progress);
    void sgCompleted();

protected:
    QString id;
    QString title;
    QString description;
    bool sizeKnown = false;
    std::uint32_t receivedBytes = 0;
    std::uint32_t totalSize = 0;
    QByteArray receivedData;
};

// QSharedPointer of a QObject type is a meta-type of Qt's own, convertible to QObject*.
