#pragma once

#include <zkt/libbase/types/range.h>
#include <zkt/libbase/types/variant.h>
#include <zkt/libgenericmodel/model/constraint.h>
#include <zkt/libgenericmodel/model/object_subnode.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>

namespace zkt::frameworks::genericmodel {
class ParameterSubscriberInterface;
}

namespace zkt::frameworks::genericmodel::model {

class ParameterAccessInterface;

// A named, typed value of the model: a property of an object, or an argument of a method or
// a signal. Every new value is validated against the constraint; every change reaches the
// subscribers in address order, synchronously on the changing thread (for asynchronous
// writes and reads, the thread on which the access object completes). No lock: one thread at
// a time per tree. Copies share the access object and tell the same subscribers.
class Parameter : public ObjectSubnode {
public:
    using VariantRange = base::Range<base::Variant>;
    using Completion = std::function<void(std::exception_ptr)>;
    using ValueCompletion = std::function<void(const base::Variant&, std::exception_ptr)>;

    Parameter();
    explicit Parameter(const std::string& name);
    // A range of kind None fixes the start value's kind instead (a constraint made from it).
    Parameter(const std::string& name, const base::Variant& startValue, const VariantRange& range,
              int32_t categories = 2, int32_t accessMode = 2);
    Parameter(const std::string& name, const base::Variant& startValue, const Constraint& constraint,
              int32_t categories = 2, int32_t accessMode = 2);
    Parameter(const std::string& name, const base::Variant& startValue, const VariantRange& range,
              const Object* parent, std::shared_ptr<ParameterAccessInterface> access, int32_t categories = 2,
              int32_t accessMode = 2);
    Parameter(const std::string& name, const base::Variant& startValue, const Constraint& constraint,
              const Object* parent, std::shared_ptr<ParameterAccessInterface> access, int32_t categories = 2,
              int32_t accessMode = 2);
    Parameter(const Parameter&);
    Parameter& operator=(const Parameter&);
    ~Parameter() override;

    // An Empty value is stored unchecked; any other must pass the constraint (RangeError
    // "Parameter value is not in the expected range." otherwise, nothing changes), then is
    // stored into the current kind (converting when allowed), written out and notified.
    void assignValue(base::Variant value, bool convert = false);
    // The same; every failure before the write goes to the completion instead. Without
    // an access object the completion runs before the subscribers are told.
    void asyncAssignValue(const base::Variant& value, Completion completion, bool convert = false);
    // A value from the outside world (or, with null, a fresh read from the access object),
    // brought to the required kind and told to every subscriber.
    void notify(const base::Variant* value, bool convert = false);

    // With an access object the value is read from it first (and brought to the required kind).
    const base::Variant& getValue() const;
    void asyncGetValue(ValueCompletion completion) const;
    const base::Variant& getDefaultValue() const { return m_defaultValue; }

    // RangeError "Parameter value of <name> is not in the given parameter constraint." when the
    // value does not pass the new constraint and clipping is not allowed.
    void updateConstraint(const Constraint& constraint, bool clip);
    void updateConstraint(const VariantRange& range, bool clip);
    void validateValueAndConstraint(const base::Variant& value, const Constraint& constraint) const;
    // New start value and constraint; written to the access object, told to no one.
    void redefine(const base::Variant& value, const VariantRange& range);
    void redefine(const base::Variant& value, const Constraint& constraint);
    void resetValue();

    bool isValueValid(const base::Variant& value, bool convert) const;
    static bool isValueValid(const base::Variant& value, const Constraint& constraint);
    const Constraint& getConstraint() const { return m_constraint; }

    // Null pointers are ignored; a subscriber is held at most once and never owned.
    void subscribe(ParameterSubscriberInterface* subscriber);
    void unsubscribe(ParameterSubscriberInterface* subscriber);

    int32_t getCategories() const { return m_categories; }
    void setCategories(int32_t categories) { m_categories = categories; }
    int32_t getAccessMode() const { return m_accessMode; }
    void setAccessMode(int32_t accessMode) { m_accessMode = accessMode; }
    const std::shared_ptr<ParameterAccessInterface>& getAccessObject() const { return m_access; }

private:
    friend std::ostream& operator<<(std::ostream& stream, const Parameter& parameter);

    static Constraint constraintFor(const base::Variant& startValue, const VariantRange& range);
    // Steps shared by assignValue and asyncAssignValue: check and store, no write, no notify.
    void storeValue(base::Variant value, bool convert);
    void refreshFromAccessObject() const;

    // Refreshed from the access object on every read, hence mutable.
    mutable base::Variant m_value;
    Constraint m_constraint;
    int32_t m_accessMode = 2;
    std::shared_ptr<ParameterAccessInterface> m_access;
    std::set<ParameterSubscriberInterface*> m_subscribers;
    int32_t m_categories = 2;
    base::Variant m_defaultValue;
};

// "Parameter: m_name=<name>, m_value=<value dump>. " (the stored value; nothing is read)
std::ostream& operator<<(std::ostream& stream, const Parameter& parameter);

} // namespace zkt::frameworks::genericmodel::model
