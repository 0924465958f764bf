/*
 * Declares a passcode generator whose alphabet and length are fixed at construction.
 */
#pragma once

#include "cryptutils/PasscodeGenerator.h"

#include <cstdint>
#include <memory>

namespace cryptutils {

class Random;

class PasscodeGeneratorImpl : public PasscodeGenerator {
public:
    PasscodeGeneratorImpl(int type, uint32_t length, std::unique_ptr<Random> random);
    // Defined in the .cpp file, because unique_ptr needs the complete Random type to delete it.
    ~PasscodeGeneratorImpl() override;

    std::string generate() override;

private:
    const std::string m_alphabet;
    const uint32_t m_length;
    std::unique_ptr<Random> m_random;
};

} // namespace cryptutils
