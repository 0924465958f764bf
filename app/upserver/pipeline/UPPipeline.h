#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

class EDSConnectionClient;
class EDSScreenGrabberDataBase;
class EDSTimestampProvider;
class UPElement;

// Owner of one element chain: elements by name, a bounded pool of data items (the acknowledgement
// window of the path: an item is free again only when the pool's own reference is the last one),
// and the started/paused states. Used on its owner's thread only (the grabber or audio thread).
class UPPipeline : public QObject {
public:
    static constexpr int kPoolLimit = 10;

    explicit UPPipeline(EDSTimestampProvider* timestampProvider);
    ~UPPipeline() override;

    void start();
    void stop();
    // Subclasses extend it and call it first.
    virtual void startElements();
    void stopElements();
    void pause();
    void resume();

    // The most items the pool holds (kPoolLimit unless an owner sets another).
    void setPoolLimit(int limit) { mvPoolLimit = limit; }
    int poolLimit() const { return mvPoolLimit; }
    // A free pool item (moved to the back of the pool) or null when all poolLimit() are in use.
    // No reference is taken for the caller.
    EDSScreenGrabberDataBase* getData();

    // Ignored when an element of that name exists.
    void addElement(UPElement* element);
    static void linkElements(UPElement* first, UPElement* second);
    // Disables every element, stops the capturing elements' threads, then deletes every element.
    void removeAllElements();
    UPElement* element(const QString& name) const { return mvElements.value(name, nullptr); }
    const QMap<QString, UPElement*>& elements() const { return mvElements; }

    void setDescriptor(const QString& descriptor) { mvDescriptor = descriptor; }
    void setTcpStreamingParameters(const QString& host, EDSConnectionClient* connectionClient);
    const QString& descriptor() const { return mvDescriptor; }
    const QString& host() const { return mvHost; }
    EDSConnectionClient* connectionClient() const { return mvConnectionClient; }
    EDSTimestampProvider* timestampProvider() const { return mvTimestampProvider; }

    bool isStarted() const { return mvStarted; }
    bool isPaused() const { return mvPaused; }
    const QVector<EDSScreenGrabberDataBase*>& pool() const { return mvPool; }
    // Drops the pool's reference (empty owner) on every item and empties the pool.
    void releasePool();

protected:
    virtual EDSScreenGrabberDataBase* createData(EDSTimestampProvider* timestampProvider) = 0;
    virtual void createElements() = 0;
    // Subclasses call removeAllElements and releasePool here.
    virtual void destroyElements() = 0;

private:
    QString mvDescriptor = QStringLiteral("unknown");
    QString mvHost;
    EDSConnectionClient* mvConnectionClient = nullptr;
    EDSTimestampProvider* mvTimestampProvider;
    bool mvStarted = false;
    bool mvPaused = true;
    QMap<QString, UPElement*> mvElements;
    QVector<EDSScreenGrabberDataBase*> mvPool;
    int mvPoolLimit = kPoolLimit;
};
