#pragma once

#include <zkt/libgenericmodel/model/path.h>
#include <zkt/libgenericmodel/parameter_subscriber_interface.h>
#include <zkt/libgenericmodel/signal_subscriber_interface.h>

#include <any>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace bunita::model {

using ModelCallback = std::function<void(const std::any&)>;

class SubscriberBase {
public:
    virtual ~SubscriberBase();
};

// Counts the executer tasks queued for one subscriber; shared with the tasks, so the count
// may be released on the loop thread while the subscriber waits on another.
class PendingExecuters {
public:
    class Token {
    public:
        explicit Token(std::shared_ptr<PendingExecuters> owner);
        ~Token();
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;

    private:
        std::shared_ptr<PendingExecuters> m_owner;
    };

    // Returns once no executer is pending, or when the main task loop has failed (its
    // queued tasks would never run).
    void waitUntilNone();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_pending = 0;
};

// Hands every change of one parameter to the main task loop, which calls the callback.
class ParameterSubscriber : public SubscriberBase, public zkt::frameworks::genericmodel::ParameterSubscriberInterface {
public:
    // With notifyCurrentValue the callback is called at once, on this thread, with the value.
    ParameterSubscriber(const zkt::frameworks::genericmodel::model::Path& path, ModelCallback callback,
                        bool notifyCurrentValue);
    ~ParameterSubscriber() override;

    void onParameterChange(const zkt::frameworks::base::Variant& value,
                           const zkt::frameworks::genericmodel::model::Parameter& parameter) override;

private:
    zkt::frameworks::genericmodel::model::Path m_path;
    ModelCallback m_callback;
    std::shared_ptr<PendingExecuters> m_pending = std::make_shared<PendingExecuters>();
};

// Hands every emission of one signal to the main task loop, which calls the callback with the
// payload (empty for a signal without parameters).
class SignalSubscriber : public SubscriberBase, public zkt::frameworks::genericmodel::SignalSubscriberInterface {
public:
    SignalSubscriber(const zkt::frameworks::genericmodel::model::Path& path, ModelCallback callback);
    ~SignalSubscriber() override;

    void onSignal(const zkt::frameworks::genericmodel::model::Signal& signal) override;

private:
    zkt::frameworks::genericmodel::model::Path m_path;
    ModelCallback m_callback;
    std::shared_ptr<PendingExecuters> m_pending = std::make_shared<PendingExecuters>();
};

// Owns subscriptions in the order they were made. Clear (or destroy) it from a thread other
// than the main task loop's, while the factory exists and without holding the model lock.
class ModelSubscriberList {
public:
    ModelSubscriberList() = default;
    ~ModelSubscriberList();
    ModelSubscriberList(const ModelSubscriberList&) = delete;
    ModelSubscriberList& operator=(const ModelSubscriberList&) = delete;

    void addParameterSubscriber(const zkt::frameworks::genericmodel::model::Path& path, ModelCallback callback,
                                bool notifyCurrentValue);
    void addSignalSubscriber(const zkt::frameworks::genericmodel::model::Path& path, ModelCallback callback);
    void clear();
    size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<SubscriberBase>> m_subscribers;
};

} // namespace bunita::model
