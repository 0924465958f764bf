#include <zkt/libbase/binary_operation_description.h>

#include <zkt/libbase/check.h>

#include <ostream>

namespace zkt::frameworks::base {

namespace {

using PdType = BinaryOperationDescription::PdType;
using OpType = BinaryOperationDescription::OpType;

constexpr uint64_t c_phaseMask = BinaryOperationDescription::c_phaseLimit - 1;
constexpr int c_pendingShift = 60;
constexpr int c_typeShift = 62;
constexpr uint64_t c_pendingMask = uint64_t(3) << c_pendingShift;
constexpr uint64_t c_typeMask = uint64_t(3) << c_typeShift;

} // namespace

BinaryOperationDescription::BinaryOperationDescription(uint64_t phase, PdType pending, OpType type)
{
    setPhase(phase);
    setPending(pending);
    setType(type);
}

BinaryOperationDescription BinaryOperationDescription::fromWord(uint64_t word)
{
    BinaryOperationDescription description;
    description.m_word = word;
    return description;
}

uint64_t BinaryOperationDescription::getPhase() const { return m_word & c_phaseMask; }

void BinaryOperationDescription::setPhase(uint64_t phase)
{
    if (phase >= c_phaseLimit)
        ZKT_THROW(base::RuntimeError, "Phase value too large");
    m_word = (m_word & ~c_phaseMask) | phase;
}

BinaryOperationDescription::PdType BinaryOperationDescription::getPending() const
{
    switch ((m_word & c_pendingMask) >> c_pendingShift) {
    case 0:
        return PdType::None;
    case 1:
        return PdType::Pending;
    case 2:
        return PdType::Ready;
    default:
        ZKT_THROW(base::RuntimeError, "No such PdType");
    }
}

void BinaryOperationDescription::setPending(PdType pending)
{
    uint64_t code = 0;
    switch (pending) {
    case PdType::Pending:
        code = 1;
        break;
    case PdType::Ready:
        code = 2;
        break;
    case PdType::None:
        code = 0;
        break;
    default:
        ZKT_THROW(base::RuntimeError, "No such PdType");
    }
    m_word = (m_word & ~c_pendingMask) | (code << c_pendingShift);
}

BinaryOperationDescription::OpType BinaryOperationDescription::getOpType() const
{
    switch ((m_word & c_typeMask) >> c_typeShift) {
    case 0:
        return OpType::None;
    case 1:
        return OpType::Store;
    case 2:
        return OpType::Load;
    default:
        return OpType::Incomplete;
    }
}

void BinaryOperationDescription::setType(OpType type)
{
    uint64_t code = 0;
    switch (type) {
    case OpType::Store:
        code = 1;
        break;
    case OpType::Load:
        code = 2;
        break;
    case OpType::None:
        code = 0;
        break;
    case OpType::Incomplete:
        code = 3;
        break;
    default:
        ZKT_THROW(base::RuntimeError, "No such OpType");
    }
    m_word = (m_word & ~c_typeMask) | (code << c_typeShift);
}

std::ostream& operator<<(std::ostream& stream, BinaryOperationDescription::PdType pending)
{
    switch (pending) {
    case PdType::Pending:
        return stream << "Pending";
    case PdType::Ready:
        return stream << "Ready";
    case PdType::None:
        return stream << "None";
    }
    return stream << "Unknown BinaryOperationDescription::PdType";
}

std::ostream& operator<<(std::ostream& stream, BinaryOperationDescription::OpType type)
{
    switch (type) {
    case OpType::Store:
        return stream << "Store";
    case OpType::Load:
        return stream << "Load";
    case OpType::None:
        return stream << "None";
    case OpType::Incomplete:
        return stream << "Incomplete";
    }
    return stream << "Unknown BinaryOperationDescription::OpType";
}

std::ostream& operator<<(std::ostream& stream, const BinaryOperationDescription& description)
{
    return stream << "[ " << description.getPhase() << ", " << description.getPending() << ", "
                  << description.getOpType() << " ]";
}

} // namespace zkt::frameworks::base
