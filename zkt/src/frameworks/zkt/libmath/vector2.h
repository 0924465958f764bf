#pragma once

#include <cmath>
#include <cstdint>

namespace zkt::frameworks::math {

// Two float components; lengths are taken in double and rounded to float.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr uint32_t dimension() { return 2; }
    float operator[](uint32_t i) const { return i == 0 ? x : y; }
    Vector2 operator-(const Vector2& other) const { return {x - other.x, y - other.y}; }
};

// Component i of a - b, without forming the difference.
inline float differenceComponent(const Vector2& a, const Vector2& b, uint32_t i) { return a[i] - b[i]; }
inline float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
inline float squaredLength(const Vector2& v) { return dot(v, v); }
inline float length(const Vector2& v) { return static_cast<float>(std::sqrt(static_cast<double>(squaredLength(v)))); }
inline float distance(const Vector2& a, const Vector2& b) { return length(a - b); }

} // namespace zkt::frameworks::math
