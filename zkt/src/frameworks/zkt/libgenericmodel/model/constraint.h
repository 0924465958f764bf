#pragma once

#include <zkt/libbase/types/range.h>
#include <zkt/libbase/types/variant.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace zkt::frameworks::genericmodel::model {

// What a model value must look like: its Variant kind, a range for its scalar value or list
// elements, per-key constraints for the entries of a map (or of the maps in a list), and a
// key and a value constraint for the entries of a dictionary. An unset constraint accepts
// everything. A plain value (deep-copied) without a lock.
class Constraint {
public:
    using VariantRange = base::Range<base::Variant>;
    using KeyValueConstraint = std::pair<Constraint, Constraint>;

    // How adjust changes a value.
    enum AdjustMode : int32_t {
        Clip = 0,       // into the range
        ConvertType = 1 // to the required kind
    };

    Constraint() = default;
    // The range's value kind becomes the required kind; with containerType List the required
    // kind is List and the range applies to the elements.
    Constraint(const VariantRange& range, int32_t containerType = -1);
    // Required kind Map; with containerType List a list of such maps.
    Constraint(const std::map<std::string, Constraint>& subConstraints, int32_t containerType);
    // Required kind Dictionary.
    explicit Constraint(const KeyValueConstraint& keyValueConstraint);
    // Fixes the example's kind (and element kind); a map example gets one per-key constraint
    // per entry, a dictionary example a key and a value constraint of its container kinds.
    explicit Constraint(const base::Variant& example);

    Constraint(const Constraint& other);
    Constraint& operator=(const Constraint& other);
    Constraint(Constraint&&) noexcept = default;
    Constraint& operator=(Constraint&&) noexcept = default;
    ~Constraint();

    int32_t getRequiredType() const { return m_requiredType; }
    int32_t getContainerValueType() const { return m_containerValueType; }
    const VariantRange& getRange() const { return m_range; }
    const std::map<std::string, Constraint>& getSubConstraints() const { return m_subConstraints; }

    // Replaces the range and drops the per-key constraints; the kinds stay.
    void setRange(const VariantRange& range);
    // Stores a per-key constraint; the constraint itself becomes an unranged Map constraint.
    void setSubConstraint(const std::string& key, const Constraint& constraint);
    void setSubConstraint(const std::string& key, const VariantRange& range);
    void setKeyValueConstraint(const KeyValueConstraint& keyValueConstraint);
    bool hasKeyValueConstraint() const { return m_keyValueConstraint != nullptr; }
    // RuntimeError "No key value constraint set." without one.
    const KeyValueConstraint& getKeyValueConstraint() const;

    bool isSet() const;
    // Whether the value satisfies the constraint, optionally after conversion to the required
    // kind. Range tests raise InvalidArgument for a value of another kind that reaches them.
    bool accepts(const base::Variant& value, bool convert) const;
    void adjust(base::Variant& value, AdjustMode mode) const;

    // Ranges, per-key and key-value constraints; the kinds are not compared.
    bool operator==(const Constraint& other) const;
    bool operator!=(const Constraint& other) const { return !(*this == other); }

private:
    bool acceptsMapEntries(const base::Variant& map, bool convert) const;
    bool withinRange(const base::Variant& value, int32_t type, bool convert) const;
    void adjustMapEntries(base::Variant& map, AdjustMode mode) const;

    int32_t m_requiredType = -1;
    int32_t m_containerValueType = -1;
    VariantRange m_range;
    std::map<std::string, Constraint> m_subConstraints;
    std::unique_ptr<KeyValueConstraint> m_keyValueConstraint;
};

} // namespace zkt::frameworks::genericmodel::model
