/*
 * Converts between system clock time points and OpenSSL's ASN1_TIME, at a resolution of whole
 * seconds. Comparison and conversion back both rest on secondsBetween, which lets OpenSSL parse
 * the two times and throws when either is invalid.
 */
#include "certificatehelper/ASN1Time.h"

#include "certificatehelper/Exceptions.h"

#include <openssl/asn1.h>

#include <ctime>

namespace certificatehelper {

namespace {
ASN1_TIME* checked(ASN1_TIME* time)
{
    if (!time)
        throw RunTimeException("Error creating ASN1Time : Time NULL");
    return time;
}

// Whole seconds from `from` to `to`.
long long secondsBetween(const ASN1_TIME* from, const ASN1_TIME* to)
{
    int days = 0;
    int seconds = 0;
    if (!from || !to || ASN1_TIME_diff(&days, &seconds, from, to) != 1)
        throw RunTimeException("Invalid ASN.1 time");
    // Both parts carry the same sign, so they simply add up: 1 day and 43200 seconds give 129600,
    // and the reverse order gives -129600.
    return static_cast<long long>(days) * 86400 + seconds;
}
} // namespace

ASN1Time::ASN1Time() : m_time(checked(ASN1_TIME_new()), ASN1_TIME_free) {}

ASN1Time::ASN1Time(ASN1_TIME* time) : m_time(checked(time), ASN1_TIME_free) {}

ASN1Time::ASN1Time(const TimePoint& time) : ASN1Time()
{
    // Fractions of a second are dropped here, so a time point converted and read back can differ
    // by less than one second.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    if (!ASN1_TIME_set(m_time.get(), static_cast<time_t>(seconds)))
        throw RunTimeException("Invalid ASN.1 time");
}

// ASN1_TIME is an ASN1_STRING underneath, so the string duplicate copies type and text together.
ASN1Time::ASN1Time(const ASN1Time& other) : m_time(checked(ASN1_STRING_dup(other.get())), ASN1_TIME_free) {}

ASN1Time& ASN1Time::operator=(const ASN1Time& other)
{
    if (this != &other)
        m_time.reset(checked(ASN1_STRING_dup(other.get())), ASN1_TIME_free);
    return *this;
}

ASN1Time ASN1Time::now() { return ASN1Time(std::chrono::system_clock::now()); }

// Compares instants, not encodings, so a UTCTime equals a GeneralizedTime for the same second.
bool ASN1Time::operator==(const ASN1Time& other) const { return secondsBetween(other.get(), get()) == 0; }

ASN1Time::TimePoint ASN1Time::toTimePoint() const
{
    // The clock's zero point, built once on first use; adding the distance from it gives the time
    // point.
    static const ASN1Time epoch{TimePoint()};
    const std::chrono::seconds sinceEpoch(secondsBetween(epoch.get(), get()));
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(sinceEpoch));
}

} // namespace certificatehelper
