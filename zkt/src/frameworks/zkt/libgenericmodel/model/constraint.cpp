/*
 * Describes which Variant values are allowed, and checks or adjusts values against that
 * description. Beside a required type a constraint can hold a range, sub-constraints for named map
 * entries, or a pair of constraints for a dictionary's keys and entries; accepts and adjust look
 * for them in that order and use the first one set. Sub-constraints are constraints themselves, so
 * checking, adjusting, copying and comparing descend through nested maps. accepts leaves its value
 * unchanged, while adjust edits it in place.
 */
#include <zkt/libgenericmodel/model/constraint.h>

#include <zkt/libbase/check.h>

namespace zkt::frameworks::genericmodel::model {

using base::BorderTreatment;
using base::Variant;

namespace {

Variant::Type kind(int32_t type) { return static_cast<Variant::Type>(type); }

} // namespace

// The value type is read from the range's minimum. With a range of 1 to 5 and container type List,
// the list [2, 4] is accepted and [2, 9] is refused. A range of kind None without a container type
// leaves the required type at -1, which means no requirement.
Constraint::Constraint(const VariantRange& range, int32_t containerType) : m_range(range)
{
    const int32_t valueType = range.getKind() != VariantRange::None ? range.getMinimum().getType() : -1;
    if (containerType == Variant::List) {
        // A list whose elements are ranged.
        m_requiredType = Variant::List;
        m_containerValueType = valueType;
    } else {
        m_requiredType = valueType;
    }
}

// For a list, the sub-constraints describe the maps inside it, not the list itself. An empty set
// of them asks for the type only.
Constraint::Constraint(const std::map<std::string, Constraint>& subConstraints, int32_t containerType)
    : m_requiredType(Variant::Map), m_subConstraints(subConstraints)
{
    if (containerType == Variant::List) {
        m_requiredType = Variant::List;
        m_containerValueType = Variant::Map;
    }
}

Constraint::Constraint(const KeyValueConstraint& keyValueConstraint)
    : m_requiredType(Variant::Dictionary), m_keyValueConstraint(std::make_unique<KeyValueConstraint>(keyValueConstraint))
{
}

// Takes types from the example, not its values as limits: the map {a: 1} gives a map constraint in
// which a must have the type of 1. Nested maps are followed down in the same way.
Constraint::Constraint(const Variant& example)
    : m_requiredType(example.getType()), m_containerValueType(example.getContainerValueType())
{
    if (example.getType() == Variant::Map) {
        for (const auto& [key, value] : example.getMap())
            m_subConstraints.emplace(key, Constraint(value));
    } else if (example.getType() == Variant::Dictionary) {
        m_keyValueConstraint = std::make_unique<KeyValueConstraint>(
            Constraint(Variant(example.getContainerKeyType())), Constraint(Variant(example.getContainerValueType())));
    }
}

// The key value constraint is held by unique_ptr and needs a copy of its own; the sub-constraints
// are copied through this same constructor.
Constraint::Constraint(const Constraint& other)
    : m_requiredType(other.m_requiredType), m_containerValueType(other.m_containerValueType), m_range(other.m_range),
      m_subConstraints(other.m_subConstraints),
      m_keyValueConstraint(other.m_keyValueConstraint ? std::make_unique<KeyValueConstraint>(*other.m_keyValueConstraint)
                                                      : nullptr)
{
}

Constraint& Constraint::operator=(const Constraint& other)
{
    if (this != &other) {
        // The copy is complete before anything here changes. This matters when other is one of
        // this object's own sub-constraints, which the assignment replaces, and it leaves this
        // object intact if copying throws.
        Constraint copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Constraint::~Constraint() = default;

void Constraint::setRange(const VariantRange& range)
{
    m_range = range;
    // accepts and adjust stop at a range and would never reach sub-constraints kept beside it.
    m_subConstraints.clear();
}

void Constraint::setSubConstraint(const std::string& key, const Constraint& constraint)
{
    m_subConstraints.insert_or_assign(key, constraint);
    // A range left in place would take precedence and make accepts refuse every map.
    m_range = VariantRange();
    m_requiredType = Variant::Map;
    m_containerValueType = -1;
}

void Constraint::setSubConstraint(const std::string& key, const VariantRange& range)
{
    setSubConstraint(key, Constraint(range, -1));
}

void Constraint::setKeyValueConstraint(const KeyValueConstraint& keyValueConstraint)
{
    m_keyValueConstraint = std::make_unique<KeyValueConstraint>(keyValueConstraint);
}

const Constraint::KeyValueConstraint& Constraint::getKeyValueConstraint() const
{
    if (!m_keyValueConstraint)
        ZKT_THROW(base::RuntimeError, "No key value constraint set.");
    return *m_keyValueConstraint;
}

bool Constraint::isSet() const
{
    return m_range.getKind() != VariantRange::None || !m_subConstraints.empty() || m_requiredType != -1;
}

bool Constraint::accepts(const Variant& value, bool convert) const
{
    if (!isSet())
        return true;
    // With convert, a differing type alone is no reason to refuse; the checks below decide.
    if (value.getType() != m_requiredType && !convert)
        return false;

    if (m_range.getKind() == VariantRange::None) {
        if (!m_subConstraints.empty()) {
            if (value.getType() == Variant::Map)
                return acceptsMapEntries(value, convert);
            if (value.getType() == Variant::List) {
                // Every element must be a map (the map access raises otherwise).
                for (const Variant& element : value.getList())
                    if (!acceptsMapEntries(element, convert))
                        return false;
            }
            return true;
        }
        if (m_keyValueConstraint && value.getType() == Variant::Dictionary) {
            for (const auto& [key, entry] : value.getDictionary())
                if (!m_keyValueConstraint->first.accepts(key, convert) ||
                    !m_keyValueConstraint->second.accepts(entry, convert))
                    return false;
        }
        return true;
    }

    // The elements are tested one by one against the same range, so an empty list passes.
    if (value.getType() == Variant::List) {
        for (const Variant& element : value.getList()) {
            if (element.getType() != m_containerValueType && !convert)
                return false;
            if (!withinRange(element, m_containerValueType, convert))
                return false;
        }
        return true;
    }
    if (value.getType() == Variant::Map)
        return false;
    return withinRange(value, m_requiredType, convert);
}

// Keys without a sub-constraint are refused, but missing ones are not asked for: with
// sub-constraints a and b, a map holding only a can pass, while one holding a and c cannot.
bool Constraint::acceptsMapEntries(const Variant& map, bool convert) const
{
    for (const auto& [key, entry] : map.getMap()) {
        const auto sub = m_subConstraints.find(key);
        if (sub == m_subConstraints.end() || !sub->second.accepts(entry, convert))
            return false;
    }
    return true;
}

// The range test (both bounds included), after a converting store into a fresh Variant of
// the given kind when conversion is allowed.
bool Constraint::withinRange(const Variant& value, int32_t type, bool convert) const
{
    if (!convert)
        return m_range.isWithin(value, BorderTreatment::IncludeBoth);
    // Converts into a separate Variant, so the caller's value keeps its type and content whatever
    // the outcome.
    Variant converted(kind(type));
    converted.assign(value, true);
    return m_range.isWithin(converted, BorderTreatment::IncludeBoth);
}

// With a range, Clip passes each value to the range's clip, and the other mode changes the type
// only where it differs. Maps and dictionaries are left alone in that case.
void Constraint::adjust(Variant& value, AdjustMode mode) const
{
    if (m_range.getKind() != VariantRange::None) {
        if (value.getType() == Variant::List) {
            for (Variant& element : value.getList()) {
                if (mode == Clip)
                    m_range.clip(element);
                else if (element.getType() != m_containerValueType)
                    element.changeType(kind(m_containerValueType));
            }
        } else if (value.getType() != Variant::Map && value.getType() != Variant::Dictionary) {
            if (mode == Clip)
                m_range.clip(value);
            else if (value.getType() != m_requiredType)
                value.changeType(kind(m_requiredType));
        }
        return;
    }
    if (m_subConstraints.empty()) {
        if (m_requiredType == -1 || !m_keyValueConstraint || value.getType() != Variant::Dictionary)
            return;
        // Only the entries are adjusted; keys stay as they are, even those the key constraint
        // refuses.
        for (auto& entry : value.getDictionary())
            m_keyValueConstraint->second.adjust(entry.second, mode);
        return;
    }
    if (value.getType() == Variant::Map) {
        adjustMapEntries(value, mode);
    } else if (value.getType() == Variant::List) {
        for (Variant& element : value.getList())
            adjustMapEntries(element, mode);
    }
}

// Entries without a sub-constraint are left alone, although acceptsMapEntries refuses them, so an
// adjusted map can still fail accepts.
void Constraint::adjustMapEntries(Variant& map, AdjustMode mode) const
{
    for (auto& [key, entry] : map.getMap()) {
        const auto sub = m_subConstraints.find(key);
        if (sub != m_subConstraints.end())
            sub->second.adjust(entry, mode);
    }
}

bool Constraint::operator==(const Constraint& other) const
{
    if (m_range.getKind() != other.m_range.getKind() || m_range.getValues() != other.m_range.getValues())
        return false;
    if (m_subConstraints != other.m_subConstraints)
        return false;
    // Compared by content, since copies own different pointers; both absent counts as equal, only
    // one absent as different.
    if (!m_keyValueConstraint || !other.m_keyValueConstraint)
        return !m_keyValueConstraint && !other.m_keyValueConstraint;
    return *m_keyValueConstraint == *other.m_keyValueConstraint;
}

} // namespace zkt::frameworks::genericmodel::model
