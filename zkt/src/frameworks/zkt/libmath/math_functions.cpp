#include <zkt/libmath/math_functions.h>

#include <zkt/libbase/check.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace zkt::frameworks::math {

namespace {

constexpr float c_normFloor = 1.1754944e-37f; // ten times the smallest normal float

template <typename T>
T absolute(T value)
{
    return value < 0 ? -value : value;
}

// Int sums wrap in 32 bits instead of overflowing.
int addWrapping(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int mulWrapping(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
float addWrapping(float a, float b) { return a + b; }
float mulWrapping(float a, float b) { return a * b; }

template <typename T>
T rootOf(T squares)
{
    if constexpr (std::is_same_v<T, float>)
        return static_cast<float>(std::sqrt(static_cast<double>(squares)));
    else
        return squares <= 0 ? 0 : static_cast<int>(std::sqrt(static_cast<double>(squares)));
}

template <typename T>
bool tooSmall(T measure)
{
    if constexpr (std::is_same_v<T, float>)
        return measure <= c_normFloor;
    else
        return measure <= 0;
}

template <typename T>
T factorFor(T target, T measure)
{
    return target / measure; // truncating for int
}

} // namespace

float linTodB(float x)
{
    if (x < 0)
        ZKT_THROW(frameworks::base::RangeError, "Invalid value for linToDb conversion: " << x);
    if (std::fabs(x) <= FLT_MIN)
        x = FLT_MIN;
    return static_cast<float>(std::log10(static_cast<double>(x))) * 20.0f;
}

double linTodB(double x)
{
    if (std::fabs(x) <= DBL_MIN)
        x = DBL_MIN;
    return std::log10(x) * 20.0;
}

float dBToLinear(float dB) { return static_cast<float>(std::pow(10.0, static_cast<double>(dB / 20.0f))); }

double dBToLinear(double dB) { return std::pow(10.0, dB / 20.0); }

float faderToLinear(float position)
{
    position = std::min(10.0f, std::max(0.0f, position));
    if (position == 0.0f)
        return 0.0f;
    const float level = position > 4.0f ? (position * 10.0f - 70.0f) / 3.0f : position * 20.0f - 90.0f;
    return dBToLinear(level);
}

float dBToFader(float dB)
{
    if (dB > 10.0f)
        dB = 10.0f;
    if (dB < -88.0f)
        return 0.0f;
    if (dB <= -10.0f)
        return (dB + 90.0f) / 20.0f;
    return (dB * 3.0f + 70.0f) / 10.0f;
}

uint32_t nextPowerOfTwo(uint32_t n)
{
    // 2^(floor(log2 n) + 1), taken from the highest set bit so that exact powers of two
    // are not lost to rounding of the logarithm.
    uint32_t power = 1;
    while (n != 0) {
        n >>= 1;
        power <<= 1;
    }
    return power;
}

int roundedLog2(int n) { return static_cast<int>(std::floor(std::log(static_cast<double>(n)) / std::log(2.0) + 0.5)); }

uint32_t powerOfTwo(uint32_t k) { return uint32_t(1) << k; }

float roundToDecimals(float x, uint32_t decimals)
{
    static const float c_powers[] = {1.0f, 10.0f, 100.0f, 1e3f, 1e4f, 1e5f, 1e6f};
    const float p = c_powers[decimals];
    return static_cast<float>(std::floor(static_cast<double>(x * p + 0.5f))) / p;
}

double roundToDecimals(double x, uint32_t decimals)
{
    static const double c_powers[] = {1.0,  10.0, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double p = c_powers[decimals];
    return std::floor(x * p + 0.5) / p;
}

std::vector<double> linspace(double start, double end, uint32_t steps)
{
    if (steps < 2)
        ZKT_THROW(base::Exception, "Number of steps may not be smaller than 2!");
    const double step = (end - start) / static_cast<double>(steps - 1);
    std::vector<double> values(steps);
    for (uint32_t i = 0; i + 1 < steps; ++i)
        values[i] = static_cast<double>(i) * step + start;
    values[steps - 1] = end;
    return values;
}

void weightedDistribute(uint32_t total, const std::vector<float>& weights, std::vector<uint32_t>& result)
{
    result.resize(weights.size());
    float weightSum = 0.0f;
    for (float weight : weights)
        weightSum += weight;
    if (weightSum < 1e-5f)
        ZKT_THROW(frameworks::base::RangeError, "weightedDistribute : Summed weights < threshold!");

    std::vector<float> remainders(weights.size());
    uint64_t handedOut = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const float share = weights[i] / weightSum * static_cast<float>(total);
        result[i] = share > 0.0f ? static_cast<uint32_t>(share) : 0;
        remainders[i] = share - static_cast<float>(result[i]);
        handedOut += result[i];
    }
    while (handedOut < total) {
        size_t largest = 0;
        for (size_t i = 1; i < remainders.size(); ++i) {
            if (remainders[i] > remainders[largest])
                largest = i;
        }
        remainders[largest] = 0.0f;
        ++result[largest];
        ++handedOut;
    }
}

template <typename T, typename Index>
T sum(const T* values, const Index* firstIndex, const Index* lastIndex)
{
    T total = 0;
    for (const Index* i = firstIndex; i != lastIndex; ++i)
        total = addWrapping(total, values[*i]);
    return total;
}

template <typename T, typename Index>
T absSum(const T* values, const Index* firstIndex, const Index* lastIndex)
{
    T total = 0;
    for (const Index* i = firstIndex; i != lastIndex; ++i)
        total = addWrapping(total, absolute(values[*i]));
    return total;
}

template <typename T>
T squaredEuclideanNorm(const T* first, const T* last)
{
    T total = 0;
    for (const T* v = first; v != last; ++v)
        total = addWrapping(total, mulWrapping(*v, *v));
    return total;
}

template <typename T, typename Index>
T squaredEuclideanNorm(const T* values, const Index* firstIndex, const Index* lastIndex)
{
    T total = 0;
    for (const Index* i = firstIndex; i != lastIndex; ++i)
        total = addWrapping(total, mulWrapping(values[*i], values[*i]));
    return total;
}

template <typename T>
T euclideanNorm(const T* first, const T* last)
{
    return rootOf(squaredEuclideanNorm(first, last));
}

template <typename T, typename Index>
T euclideanNorm(const T* values, const Index* firstIndex, const Index* lastIndex)
{
    return rootOf(squaredEuclideanNorm(values, firstIndex, lastIndex));
}

template <typename T>
void normalizeEuclidean(T* first, T* last, T target)
{
    const T length = euclideanNorm<T>(first, last);
    if (tooSmall(length))
        return;
    const T factor = factorFor(target, length);
    for (T* v = first; v != last; ++v)
        *v = factor * *v;
}

template <typename T, typename Index>
void normalizeEuclidean(T* values, const Index* firstIndex, const Index* lastIndex, T target)
{
    const T length = euclideanNorm<T, Index>(values, firstIndex, lastIndex);
    if (tooSmall(length))
        return;
    const T factor = factorFor(target, length);
    for (const Index* i = firstIndex; i != lastIndex; ++i)
        values[*i] = factor * values[*i];
}

template <typename T, typename Index>
void normalizeAbsSum(T* values, const Index* firstIndex, const Index* lastIndex, T target)
{
    const T total = absSum<T, Index>(values, firstIndex, lastIndex);
    if (tooSmall(total))
        return;
    const T factor = factorFor(target, total);
    for (const Index* i = firstIndex; i != lastIndex; ++i)
        values[*i] = factor * values[*i];
}

#define ZKT_MATH_INSTANTIATE(T)                                                                    \
    template T sum<T, uint32_t>(const T*, const uint32_t*, const uint32_t*);                       \
    template T absSum<T, uint32_t>(const T*, const uint32_t*, const uint32_t*);                    \
    template T squaredEuclideanNorm<T>(const T*, const T*);                                        \
    template T squaredEuclideanNorm<T, uint32_t>(const T*, const uint32_t*, const uint32_t*);      \
    template T squaredEuclideanNorm<T, uint64_t>(const T*, const uint64_t*, const uint64_t*);      \
    template T euclideanNorm<T>(const T*, const T*);                                               \
    template T euclideanNorm<T, uint32_t>(const T*, const uint32_t*, const uint32_t*);             \
    template T euclideanNorm<T, uint64_t>(const T*, const uint64_t*, const uint64_t*);             \
    template void normalizeEuclidean<T>(T*, T*, T);                                                \
    template void normalizeEuclidean<T, uint32_t>(T*, const uint32_t*, const uint32_t*, T);        \
    template void normalizeEuclidean<T, uint64_t>(T*, const uint64_t*, const uint64_t*, T);        \
    template void normalizeAbsSum<T, uint32_t>(T*, const uint32_t*, const uint32_t*, T);

ZKT_MATH_INSTANTIATE(int)
ZKT_MATH_INSTANTIATE(float)

} // namespace zkt::frameworks::math
