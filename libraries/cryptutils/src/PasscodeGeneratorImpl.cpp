/*
 * Draws passcodes character by character from an alphabet chosen once by type. An unknown type or
 * a missing Random gives an empty string.
 */
#include "PasscodeGeneratorImpl.h"

#include "cryptutils/Random.h"

namespace cryptutils {

namespace {
std::string alphabetOf(int type)
{
    switch (type) {
    case 0:
        // Has neither capital O nor 0, which leaves 63 characters.
        return "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNPQRSTUVWXYZ123456789!?#";
    case 1:
        return "0123456789";
    default:
        return std::string();
    }
}
} // namespace

PasscodeGeneratorImpl::PasscodeGeneratorImpl(int type, uint32_t length, std::unique_ptr<Random> random)
    : m_alphabet(alphabetOf(type))
    , m_length(length)
    , m_random(std::move(random))
{
}

PasscodeGeneratorImpl::~PasscodeGeneratorImpl() = default;

std::string PasscodeGeneratorImpl::generate()
{
    if (m_alphabet.empty() || !m_random)
        return std::string();
    // Rejection sampling: values in the last, incomplete round of the alphabet are drawn again,
    // so that every character is equally likely.
    const uint64_t size = m_alphabet.size();
    // For the 10 digits, 2^32 % 10 is 6, so the limit is 4294967290 and the top 6 values are
    // redrawn. The 64-bit type is needed because 2^32 does not fit in 32 bits.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % size);
    std::string passcode;
    passcode.reserve(m_length);
    while (passcode.size() < m_length) {
        uint8_t bytes[4];
        // A failed draw discards the characters so far; a short passcode is never returned.
        if (!m_random->generate(bytes, sizeof bytes))
            return std::string();
        const uint64_t value = uint64_t(bytes[0]) | uint64_t(bytes[1]) << 8 | uint64_t(bytes[2]) << 16
            | uint64_t(bytes[3]) << 24;
        if (value >= limit)
            continue;
        passcode.push_back(m_alphabet[static_cast<size_t>(value % size)]);
    }
    return passcode;
}

} // namespace cryptutils
