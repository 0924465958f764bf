#pragma once

#include <cstdint>
#include <vector>

// Free numeric functions: level conversions, powers of two and rounding, spacing and
// weighted distribution, sums, norms and normalisations over arrays. Logarithms, powers and
// roots are taken in double and rounded to float. Arguments outside a function's domain
// (non-positive logarithm arguments, decimals beyond the table, indices outside the array)
// are the caller's to avoid; only linTodB(float), linspace and weightedDistribute throw.
namespace zkt::frameworks::math {

// 20 log10(x). Values down to the smallest normal float count as that value, so 0 gives
// -758.5956 dB; x < 0 throws RangeError.
float linTodB(float x);
// The same with DBL_MIN as the floor; no sign check (a negative x gives NaN).
double linTodB(double x);
float dBToLinear(float dB);
double dBToLinear(double dB);
// Fader 0..10: 0 is silence, -90 dB at 0+ rising 20 dB per unit to -10 dB at 4, then
// 10/3 dB per unit to +10 dB at 10 (7 is 0 dB).
float faderToLinear(float position);
float dBToFader(float dB);

// Smallest power of two strictly above n (n from 1 to 2^31 - 1).
uint32_t nextPowerOfTwo(uint32_t n);
// log2(n) rounded to the nearest integer (n from 1).
int roundedLog2(int n);
uint32_t powerOfTwo(uint32_t k);
// Half up to d decimals: d up to 6 (float) or 15 (double).
float roundToDecimals(float x, uint32_t decimals);
double roundToDecimals(double x, uint32_t decimals);

// steps values from start to end, both included; steps < 2 throws Exception.
std::vector<double> linspace(double start, double end, uint32_t steps);
// Largest-remainder shares of total; ties go to the lower index. A weight sum below 1e-5
// throws RangeError (result keeps the weights' size).
void weightedDistribute(uint32_t total, const std::vector<float>& weights, std::vector<uint32_t>& result);

// Sums and norms over a range [first, last) or over values[i] for the listed indices
// (an index listed twice counts twice). T is int or float; int sums wrap in 32 bits.
template <typename T, typename Index>
T sum(const T* values, const Index* firstIndex, const Index* lastIndex);
template <typename T, typename Index>
T absSum(const T* values, const Index* firstIndex, const Index* lastIndex);
template <typename T>
T squaredEuclideanNorm(const T* first, const T* last);
template <typename T, typename Index>
T squaredEuclideanNorm(const T* values, const Index* firstIndex, const Index* lastIndex);
template <typename T>
T euclideanNorm(const T* first, const T* last);
template <typename T, typename Index>
T euclideanNorm(const T* values, const Index* firstIndex, const Index* lastIndex);

// Scale in place to the given Euclidean norm or absolute sum. Float: nothing when the current
// value is at most 1.1754944e-37. Int: nothing when it is 0 or less; the factor is the
// truncating quotient target / current.
template <typename T>
void normalizeEuclidean(T* first, T* last, T target);
template <typename T, typename Index>
void normalizeEuclidean(T* values, const Index* firstIndex, const Index* lastIndex, T target);
template <typename T, typename Index>
void normalizeAbsSum(T* values, const Index* firstIndex, const Index* lastIndex, T target);

} // namespace zkt::frameworks::math
