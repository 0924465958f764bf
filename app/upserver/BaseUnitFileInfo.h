#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

// A file the Base Unit offers to the client (for example an annotated whiteboard). Created and
// filled in the connection's thread; the user interface accepts or rejects it and follows
// sgProgress / sgCompleted. Header-only on purpose: the connection layer carries it in its
// signals and cannot link the sharing session (which links the connection), so its meta-object
// is generated with the `connection` target.
class BaseUnitFileInfo : public QObject {
    Q_OBJECT
public:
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
    // announcements are ignored. Progress is a percentage of that total.
    void appendSegment(const QString& resourceID, const QByteArray& segment, uint aTotalSize)
    {
        Q_UNUSED(resourceID);
        if (!sizeKnown) {
            sizeKnown = true;
            totalSize = aTotalSize;
        }
        receivedBytes += static_cast<std::uint32_t>(segment.size());
        receivedData.append(segment);
        const auto size = static_cast<std::uint64_t>(receivedData.size());
        // 64-bit so large files do not wrap; an announced size of 0 would divide by zero.
        emit sgProgress(totalSize == 0 ? 100 : static_cast<int>(size * 100u / totalSize));
        if (size == totalSize)
            emit sgCompleted();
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
