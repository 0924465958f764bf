#pragma once

#include <cmath>
#include <cstdint>

namespace zkt::frameworks::math {

// Three float components; lengths are taken in double and rounded to float.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr uint32_t dimension() { return 3; }
    float operator[](uint32_t i) const { return i == 0 ? x : (i == 1 ? y : z); }
    Vector3 operator-(const Vector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
};

// Component i of a - b, without forming the difference.
inline float differenceComponent(const Vector3& a, const Vector3& b, uint32_t i) { return a[i] - b[i]; }
inline float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float squaredLength(const Vector3& v) { return dot(v, v); }
inline float length(const Vector3& v) { return static_cast<float>(std::sqrt(static_cast<double>(squaredLength(v)))); }
inline float distance(const Vector3& a, const Vector3& b) { return length(a - b); }

} // namespace zkt::frameworks::math
