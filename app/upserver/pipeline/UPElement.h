#pragma once

#include <QString>

#include <atomic>

class EDSScreenGrabberDataBase;
struct UPElementMessage;

// One node of an element chain. Not a QObject; each operation runs on the calling thread.
// The element's name is its key in the pipeline and the owner name of its item references.
// An item handed out by mpGetFreeData carries one "GrabFreeData" reference that the receiver
// drops once it has taken its own.
class UPElement {
public:
    explicit UPElement(const QString& name);
    virtual ~UPElement();
    UPElement(const UPElement&) = delete;
    UPElement& operator=(const UPElement&) = delete;

    virtual void mpSetEnabled(bool enabled);
    // References the item under the element's name, processes it when enabled, passes it on to the
    // next element and drops the reference.
    virtual void mpPushData(EDSScreenGrabberDataBase* item);
    virtual EDSScreenGrabberDataBase* mpGetFreeData();
    // A disabled element neither handles nor forwards.
    virtual void mpSendMessage(UPElementMessage* message);
    virtual void mpProcessData(EDSScreenGrabberDataBase* item);
    // True when the message was consumed.
    virtual bool mpProcessMessage(UPElementMessage* message);
    virtual void mpForwardMessage(UPElementMessage* message);

    void setNext(UPElement* next) { mvNext = next; }
    void setPrevious(UPElement* previous) { mvPrevious = previous; }
    UPElement* next() const { return mvNext; }
    UPElement* previous() const { return mvPrevious; }
    const QString& name() const { return mvName; }
    bool isEnabled() const { return mvEnabled.load(); }
    float loadFactor() const { return mvLoadFactor.load(); }
    void setLoadFactor(float factor);

    static const QString kFreeDataOwner; // "GrabFreeData"

protected:
    void setEnabledFlag(bool on) { mvEnabled.store(on); }

private:
    UPElement* mvNext = nullptr;
    UPElement* mvPrevious = nullptr;
    const QString mvName;
    // Written by the pipeline's owner thread, read by the threads that push through the chain.
    std::atomic<bool> mvEnabled{false};
    std::atomic<float> mvLoadFactor{1.0f};
};
