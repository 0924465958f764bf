#include <zkt/libgenericmodel/model/signal.h>

#include <zkt/libgenericmodel/signal_subscriber_interface.h>

#include <ostream>

namespace zkt::frameworks::genericmodel::model {

Signal::Signal(const std::string& name, const Object* parent, const std::vector<Parameter>& parameters)
    : ObjectSubnode(name, 1), m_parameters(parameters)
{
    setParent(parent);
}

Signal::Signal(const Signal&) = default;
Signal& Signal::operator=(const Signal&) = default;
Signal::~Signal() = default;

void Signal::raise()
{
    for (SignalSubscriberInterface* subscriber : m_subscribers)
        subscriber->onSignal(*this);
}

void Signal::subscribe(SignalSubscriberInterface* subscriber)
{
    if (subscriber != nullptr)
        m_subscribers.insert(subscriber);
}

void Signal::unsubscribe(SignalSubscriberInterface* subscriber) { m_subscribers.erase(subscriber); }

std::ostream& operator<<(std::ostream& stream, const Signal& signal)
{
    stream << "Signal" << ": m_name=" << signal.getName() << "  m_parameters= ";
    for (const Parameter& parameter : signal.getParameters())
        stream << parameter << "; ";
    return stream << ". ";
}

} // namespace zkt::frameworks::genericmodel::model
