/*
 * Copies a provider's numbers into the byte fields of a monitoring record; the caller sets the
 * record's type beforehand, and that type decides which fields are filled.
 */
#include <atb/libmonitoring/buffer_level_kernel.h>

#include <atb/libmonitoring/communicator_message.h>
#include <atb/libmonitoring/value_provider_interface.h>

#include <zkt/libbase/check.h>

namespace atb::frameworks::monitoring {

void BufferLevelKernel::message(CommunicatorMessage& message) const
{
    const uint8_t type = message.type();
    if (type != 0 && type != 3)
        ZKT_THROW(zkt::frameworks::base::RuntimeError, "ProcessKernel does not work with non-float message type");
    // The 32-bit number widens to 64 bits and fills all eight bytes, low byte first: 1440 is
    // stored as A0 05 and six zeros.
    message.setValue(CommunicatorMessage::c_value1Offset, m_provider.currentValue());
    if (type == 3) {
        message.setValue(CommunicatorMessage::c_value2Offset, m_provider.referenceValue());
        message.setValue(CommunicatorMessage::c_value3Offset, m_provider.inputCount());
    }
    message.bytes[CommunicatorMessage::c_elementIdOffset] = uint8_t(m_provider.id());
}

} // namespace atb::frameworks::monitoring
