#include <bunita/src/model/model_subscribers.h>

#include <bunita/src/bunita_factory.h>
#include <bunita/src/generic/log.h>
#include <bunita/src/model/model_value.h>

#include <zkt/libconcurrency/task_function.h>
#include <zkt/libgenericmodel/model/parameter.h>
#include <zkt/libgenericmodel/model/signal.h>

#include <chrono>
#include <exception>

namespace bunita::model {

namespace gm = zkt::frameworks::genericmodel::model;
using zkt::frameworks::base::Variant;

SubscriberBase::~SubscriberBase() = default;

PendingExecuters::Token::Token(std::shared_ptr<PendingExecuters> owner) : m_owner(std::move(owner))
{
    std::lock_guard<std::mutex> lock(m_owner->m_mutex);
    ++m_owner->m_pending;
}

PendingExecuters::Token::~Token()
{
    {
        std::lock_guard<std::mutex> lock(m_owner->m_mutex);
        --m_owner->m_pending;
    }
    m_owner->m_changed.notify_all();
}

void PendingExecuters::waitUntilNone()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_pending > 0) {
        if (m_changed.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_pending == 0; }))
            return;
        try {
            if (BunitaFactory::getMainTaskLoop().hasError())
                return;
        } catch (const std::runtime_error&) {
            return; // no factory: no loop will run the tasks
        }
    }
}

namespace {
void queueExecuter(const char* name, std::function<void()> function)
{
    BunitaFactory::getMainTaskLoop().addTask(
        std::make_shared<zkt::frameworks::concurrency::TaskFunction>(std::move(function), name), true);
}
} // namespace

ParameterSubscriber::ParameterSubscriber(const gm::Path& path, ModelCallback callback, bool notifyCurrentValue)
    : m_path(path), m_callback(std::move(callback))
{
    BunitaFactory::accessDataModel([&](BunitaDataModel& model) {
        gm::Parameter& parameter = model.getParameter(m_path);
        parameter.subscribe(this);
        if (notifyCurrentValue) {
            try {
                m_callback(toAny(parameter.getValue()));
            } catch (...) {
                parameter.unsubscribe(this);
                throw;
            }
        }
    });
}

ParameterSubscriber::~ParameterSubscriber()
{
    try {
        BunitaFactory::accessDataModel([&](BunitaDataModel& model) { model.getParameter(m_path).unsubscribe(this); });
    } catch (const std::exception& error) {
        logFormatted("ParameterSubscriber: could not unsubscribe %s: %s", m_path.toString().c_str(), error.what());
    }
    m_pending->waitUntilNone();
}

void ParameterSubscriber::onParameterChange(const Variant& value, const gm::Parameter&)
{
    auto token = std::make_shared<PendingExecuters::Token>(m_pending);
    queueExecuter("ModelParameterChangeExecuter", [value, token, self = this] {
        try {
            self->m_callback(toAny(value));
        } catch (const std::exception& error) {
            logFormatted("Exception in ModelParameterChangeExecuter task: %s", error.what());
        }
    });
}

SignalSubscriber::SignalSubscriber(const gm::Path& path, ModelCallback callback)
    : m_path(path), m_callback(std::move(callback))
{
    BunitaFactory::accessDataModel([&](BunitaDataModel& model) { model.getSignal(m_path).subscribe(this); });
}

SignalSubscriber::~SignalSubscriber()
{
    try {
        BunitaFactory::accessDataModel([&](BunitaDataModel& model) { model.getSignal(m_path).unsubscribe(this); });
    } catch (const std::exception& error) {
        logFormatted("SignalSubscriber: could not unsubscribe %s: %s", m_path.toString().c_str(), error.what());
    }
    m_pending->waitUntilNone();
}

void SignalSubscriber::onSignal(const gm::Signal& signal)
{
    auto token = std::make_shared<PendingExecuters::Token>(m_pending);
    queueExecuter("ModelSignalChangeExecuter", [copy = gm::Signal(signal), token, self = this] {
        try {
            auto parameters = copy.getParameters();
            if (parameters.begin() == parameters.end())
                self->m_callback(std::any());
            else
                self->m_callback(toAny(parameters.begin()->getValue()));
        } catch (const std::exception& error) {
            logFormatted("Exception in ModelSignalChangeExecuter task: %s", error.what());
        }
    });
}

ModelSubscriberList::~ModelSubscriberList()
{
    clear();
}

void ModelSubscriberList::addParameterSubscriber(const gm::Path& path, ModelCallback callback,
                                                 bool notifyCurrentValue)
{
    auto subscriber = std::make_shared<ParameterSubscriber>(path, std::move(callback), notifyCurrentValue);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_subscribers.push_back(std::move(subscriber));
}

void ModelSubscriberList::addSignalSubscriber(const gm::Path& path, ModelCallback callback)
{
    auto subscriber = std::make_shared<SignalSubscriber>(path, std::move(callback));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_subscribers.push_back(std::move(subscriber));
}

void ModelSubscriberList::clear()
{
    std::vector<std::shared_ptr<SubscriberBase>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_subscribers);
    }
    dropped.clear();
}

size_t ModelSubscriberList::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_subscribers.size();
}

} // namespace bunita::model
