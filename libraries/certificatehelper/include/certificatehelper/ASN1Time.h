#pragma once

#include <openssl/types.h>

#include <chrono>
#include <memory>

namespace certificatehelper {

// UTCTime for the years 1950 to 2049, GeneralizedTime otherwise (OpenSSL's choice).
class ASN1Time {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    ASN1Time(); // unset
    explicit ASN1Time(ASN1_TIME* time); // takes ownership; null raises RunTimeException
    explicit ASN1Time(const TimePoint& time); // whole seconds, fraction dropped toward zero
    ASN1Time(const ASN1Time& other);
    ASN1Time& operator=(const ASN1Time& other);
    ASN1Time(ASN1Time&&) noexcept = default;
    ASN1Time& operator=(ASN1Time&&) noexcept = default;

    static ASN1Time now();

    // Both raise RunTimeException "Invalid ASN.1 time" for a time OpenSSL cannot compare.
    bool operator==(const ASN1Time& other) const;
    bool operator!=(const ASN1Time& other) const { return !(*this == other); }
    TimePoint toTimePoint() const;

    ASN1_TIME* get() const { return m_time.get(); }

private:
    std::shared_ptr<ASN1_TIME> m_time;
};

} // namespace certificatehelper
