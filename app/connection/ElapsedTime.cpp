/*
 * Measures against a start instant in a function-local static, which C++ initialises once even
 * under concurrent first calls.
 */
#include "connection/ElapsedTime.h"

#include <chrono>

uint32_t elapsedMsSinceFirstUse()
{
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
