#pragma once

#include <zkt/libgenericmodel/model/iterator_range.h>
#include <zkt/libgenericmodel/model/object_subnode.h>
#include <zkt/libgenericmodel/model/parameter.h>

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace zkt::frameworks::genericmodel {
class SignalSubscriberInterface;
}

namespace zkt::frameworks::genericmodel::model {

// An event of the model. Whoever raises it first assigns the arguments to its parameters,
// then calls raise; each subscriber reads them from the signal. Subscribers run synchronously
// on the raising thread in ascending address order; copies tell the same subscribers. No lock.
class Signal : public ObjectSubnode {
public:
    using Parameters = std::vector<Parameter>;

    Signal() = default;
    // The parameters are copied in order with their own parent links unchanged.
    Signal(const std::string& name, const Object* parent, const std::vector<Parameter>& parameters);
    Signal(const Signal&);
    Signal& operator=(const Signal&);
    ~Signal() override;

    IteratorRange<Parameters::iterator> getParameters() { return {m_parameters.begin(), m_parameters.end()}; }
    IteratorRange<Parameters::const_iterator> getParameters() const
    {
        return {m_parameters.begin(), m_parameters.end()};
    }

    // Calls every subscriber with this signal; an exception of one passes to the caller and
    // the later ones are not called.
    void raise();
    void subscribe(SignalSubscriberInterface* subscriber);
    void unsubscribe(SignalSubscriberInterface* subscriber);

private:
    Parameters m_parameters;
    std::set<SignalSubscriberInterface*> m_subscribers;
};

// "Signal: m_name=<name>  m_parameters= <parameter>; ... . "
std::ostream& operator<<(std::ostream& stream, const Signal& signal);

} // namespace zkt::frameworks::genericmodel::model
