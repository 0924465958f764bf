#include <zkt/libgenericmodel/model/parameter.h>

#include <zkt/libbase/check.h>
#include <zkt/libgenericmodel/model/parameter_access_interface.h>
#include <zkt/libgenericmodel/parameter_subscriber_interface.h>

#include <ostream>

namespace zkt::frameworks::genericmodel::model {

using base::Variant;

Parameter::Parameter() : ObjectSubnode(std::string(), 1) {}

Parameter::Parameter(const std::string& name) : ObjectSubnode(name, 1) {}

Parameter::Parameter(const std::string& name, const Variant& startValue, const VariantRange& range,
                     int32_t categories, int32_t accessMode)
    : Parameter(name, startValue, constraintFor(startValue, range), nullptr, nullptr, categories, accessMode)
{
}

Parameter::Parameter(const std::string& name, const Variant& startValue, const Constraint& constraint,
                     int32_t categories, int32_t accessMode)
    : Parameter(name, startValue, constraint, nullptr, nullptr, categories, accessMode)
{
}

Parameter::Parameter(const std::string& name, const Variant& startValue, const VariantRange& range,
                     const Object* parent, std::shared_ptr<ParameterAccessInterface> access, int32_t categories,
                     int32_t accessMode)
    : Parameter(name, startValue, constraintFor(startValue, range), parent, std::move(access), categories, accessMode)
{
}

Parameter::Parameter(const std::string& name, const Variant& startValue, const Constraint& constraint,
                     const Object* parent, std::shared_ptr<ParameterAccessInterface> access, int32_t categories,
                     int32_t accessMode)
    : ObjectSubnode(name, 1), m_value(startValue), m_constraint(constraint), m_accessMode(accessMode),
      m_access(std::move(access)), m_categories(categories), m_defaultValue(startValue)
{
    validateValueAndConstraint(startValue, m_constraint);
    setParent(parent);
}

Parameter::Parameter(const Parameter&) = default;
Parameter& Parameter::operator=(const Parameter&) = default;
Parameter::~Parameter() = default;

Constraint Parameter::constraintFor(const Variant& startValue, const VariantRange& range)
{
    // Without a range the parameter at least keeps its start value's kind.
    if (range.getKind() == VariantRange::None)
        return Constraint(startValue);
    return Constraint(range, -1);
}

void Parameter::storeValue(Variant value, bool convert)
{
    if (value.isEmpty()) {
        m_value = std::move(value);
        return;
    }
    if (!m_constraint.accepts(value, convert))
        ZKT_THROW(base::RangeError, "Parameter value is not in the expected range.");
    // An empty parameter takes its default value first, so that it has a kind to convert into.
    // The store works on a copy: a failing conversion leaves the value as it was.
    Variant stored = m_value.isEmpty() ? m_defaultValue : m_value;
    stored.assign(std::move(value), convert);
    m_value = std::move(stored);
}

void Parameter::assignValue(Variant value, bool convert)
{
    storeValue(std::move(value), convert);
    if (m_access) {
        m_access->writeValue(m_value, *this);
        if (m_access->notifyAfterWrite())
            notify(nullptr, false);
    } else {
        notify(nullptr, false);
    }
}

void Parameter::asyncAssignValue(const Variant& value, Completion completion, bool convert)
{
    try {
        storeValue(value, convert);
    } catch (...) {
        if (completion)
            completion(std::current_exception());
        return;
    }
    if (m_access) {
        // The parameter must outlive the pending write: the wrapper tells its subscribers. The
        // access object is the one calling the wrapper, so a plain pointer to it suffices (and
        // an access object that keeps the wrapper does not keep itself alive).
        ParameterAccessInterface* access = m_access.get();
        m_access->asyncWriteValue(m_value, *this,
                                  [this, access, completion = std::move(completion)](std::exception_ptr error) {
                                      if (completion)
                                          completion(error);
                                      if (access->notifyAfterWrite())
                                          notify(nullptr, false);
                                  });
    } else {
        if (completion)
            completion(nullptr);
        notify(nullptr, false);
    }
}

void Parameter::notify(const Variant* value, bool convert)
{
    if (value != nullptr) {
        if (m_value.getType() != Variant::Bool) {
            bool accepted = false;
            if (value->getType() == m_value.getType()) {
                accepted = m_constraint.accepts(*value, convert);
            } else {
                Variant converted = m_value;
                converted.assign(*value, true);
                accepted = m_constraint.accepts(converted, convert);
            }
            if (!accepted)
                ZKT_THROW(base::RangeError, "Parameter value is not in the expected range.");
        }
        Variant stored = m_value;
        stored.assign(*value, true);
        m_value = std::move(stored);
    } else if (m_access) {
        m_access->readValue(m_value, *this);
    }
    m_constraint.adjust(m_value, Constraint::ConvertType);
    for (ParameterSubscriberInterface* subscriber : m_subscribers)
        subscriber->onParameterChange(m_value, *this);
}

void Parameter::refreshFromAccessObject() const
{
    m_access->readValue(m_value, *this);
    if (!m_value.isEmpty())
        m_constraint.adjust(m_value, Constraint::ConvertType);
}

const Variant& Parameter::getValue() const
{
    if (m_access)
        refreshFromAccessObject();
    return m_value;
}

void Parameter::asyncGetValue(ValueCompletion completion) const
{
    if (!m_access) {
        if (completion)
            completion(m_value, nullptr);
        return;
    }
    m_access->asyncReadValue(m_value, *this, [this, completion = std::move(completion)](std::exception_ptr error) {
        try {
            if (!m_value.isEmpty())
                m_constraint.adjust(m_value, Constraint::ConvertType);
        } catch (...) {
            error = std::current_exception();
        }
        if (completion)
            completion(m_value, error);
    });
}

void Parameter::updateConstraint(const Constraint& constraint, bool clip)
{
    if (m_access)
        refreshFromAccessObject();
    if (constraint.isSet() && !m_value.isEmpty() && !constraint.accepts(m_value, false)) {
        if (!clip)
            ZKT_THROW(base::RangeError,
                      "Parameter value of " << getName() << " is not in the given parameter constraint.");
        constraint.adjust(m_value, Constraint::Clip);
    }
    m_constraint = constraint;
}

void Parameter::updateConstraint(const VariantRange& range, bool clip) { updateConstraint(Constraint(range, -1), clip); }

void Parameter::validateValueAndConstraint(const Variant& value, const Constraint& constraint) const
{
    if (constraint.isSet() && !value.isEmpty() && !constraint.accepts(value, false))
        ZKT_THROW(base::RangeError, "Parameter value of " << getName() << " is not in the given parameter constraint.");
}

void Parameter::redefine(const Variant& value, const VariantRange& range)
{
    redefine(value, constraintFor(value, range));
}

void Parameter::redefine(const Variant& value, const Constraint& constraint)
{
    validateValueAndConstraint(value, constraint);
    m_value = value;
    m_constraint = constraint;
    m_defaultValue = value;
    if (m_access)
        m_access->writeValue(m_value, *this);
}

void Parameter::resetValue() { assignValue(m_defaultValue, false); }

bool Parameter::isValueValid(const Variant& value, bool convert) const
{
    return !m_constraint.isSet() || value.isEmpty() || m_constraint.accepts(value, convert);
}

bool Parameter::isValueValid(const Variant& value, const Constraint& constraint)
{
    return !constraint.isSet() || value.isEmpty() || constraint.accepts(value, false);
}

void Parameter::subscribe(ParameterSubscriberInterface* subscriber)
{
    if (subscriber != nullptr)
        m_subscribers.insert(subscriber);
}

void Parameter::unsubscribe(ParameterSubscriberInterface* subscriber)
{
    if (subscriber != nullptr)
        m_subscribers.erase(subscriber);
}

std::ostream& operator<<(std::ostream& stream, const Parameter& parameter)
{
    stream << "Parameter" << ": m_name=" << parameter.getName() << ", m_value=";
    parameter.m_value.dump(stream);
    return stream << ". ";
}

} // namespace zkt::frameworks::genericmodel::model
