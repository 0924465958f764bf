#pragma once

#include <cstdint>
#include <iosfwd>

namespace zkt::frameworks::base {

// One pending operation of a wait-free container in a single 64-bit word, so that users can
// read, compare and replace it with one atomic 64-bit operation (the class itself is a plain
// value). Bits 0-59: phase; 60-61: pending state (00 None, 01 Pending, 10 Ready, 11 invalid);
// 62-63: operation type (00 None, 01 Store, 10 Load, 11 Incomplete). The enumerations'
// own numbers differ from these bit codes.
class BinaryOperationDescription {
public:
    enum class PdType { Pending = 0, Ready = 1, None = 2 };
    enum class OpType { Store = 0, Load = 1, None = 2, Incomplete = 3 };

    static constexpr uint64_t c_phaseLimit = uint64_t(1) << 60;

    BinaryOperationDescription() = default;
    // RuntimeError "Phase value too large" for phase >= 2^60, "No such PdType"/"No such
    // OpType" for values outside the enumerations.
    BinaryOperationDescription(uint64_t phase, PdType pending, OpType type);

    uint64_t getPhase() const;
    // Keeps both state fields; nothing changes when it throws.
    void setPhase(uint64_t phase);
    // Throws "No such PdType" for the invalid bit code 11.
    PdType getPending() const;
    void setPending(PdType pending);
    OpType getOpType() const;
    void setType(OpType type);

    uint64_t word() const { return m_word; }
    static BinaryOperationDescription fromWord(uint64_t word);

    bool operator==(const BinaryOperationDescription& other) const { return m_word == other.m_word; }
    bool operator!=(const BinaryOperationDescription& other) const { return m_word != other.m_word; }

private:
    uint64_t m_word = 0;
};

// "Pending", "Ready", "None", else "Unknown BinaryOperationDescription::PdType".
std::ostream& operator<<(std::ostream& stream, BinaryOperationDescription::PdType pending);
// "Store", "Load", "None", "Incomplete", else "Unknown BinaryOperationDescription::OpType".
std::ostream& operator<<(std::ostream& stream, BinaryOperationDescription::OpType type);
// "[ <phase>, <pending>, <type> ]"
std::ostream& operator<<(std::ostream& stream, const BinaryOperationDescription& description);

} // namespace zkt::frameworks::base
