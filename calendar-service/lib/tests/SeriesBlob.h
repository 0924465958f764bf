#pragma once

// Writes recurrence blobs field by field in the published layout, so that tests can state a series
// (or a damaged one: counts that disagree with their lists) in a few lines.

#include "CalendarTestSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace calendar_test {

struct ExceptionSpec {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t original = 0;
    std::uint16_t flags = 0;
    std::string subject;                          // written when flags has 0x0001
    std::optional<std::uint16_t> subjectLength;   // default: subject length + 1
    std::optional<std::uint16_t> subjectLength2;  // default: subject length
    std::uint32_t meetingType = 0;                // 0x0002
    std::uint32_t reminderDelta = 0;              // 0x0004
    std::uint32_t reminderSet = 0;                // 0x0008
    std::string location;                         // 0x0010
    std::uint32_t busyStatus = 0;                 // 0x0020
    std::uint32_t attachment = 0;                 // 0x0040
    std::uint32_t subType = 0;                    // 0x0080
    std::uint32_t color = 0;                      // 0x0100
    // Extended exception
    std::uint32_t changeHighlightSize = 4;
    Bytes changeHighlightReserved;
    Bytes reservedEE1;
    std::optional<std::u16string> wideSubject;    // default: the subject widened
    std::optional<std::u16string> wideLocation;   // default: the location widened
    Bytes reservedEE2;
};

struct SeriesBlob {
    std::uint16_t readerVersion = 0x3004;
    std::uint16_t writerVersion = 0x3004;
    std::uint16_t frequency = 0x200B;
    std::uint16_t patternType = 0x0001;
    std::uint16_t calendarType = 0;
    std::uint32_t firstDateTime = 0;
    std::uint32_t period = 1;
    std::uint32_t slidingFlag = 0;
    std::vector<std::uint32_t> patternSpecific{0x3E}; // as many 32-bit words as the pattern type takes
    std::uint32_t endType = 0x2023;
    std::uint32_t occurrenceCount = 10;
    std::uint32_t firstDOW = 0;
    std::optional<std::uint32_t> deletedCount; // default: deleted.size()
    std::vector<std::uint32_t> deleted;
    std::optional<std::uint32_t> modifiedCount; // default: modified.size()
    std::vector<std::uint32_t> modified;
    std::uint32_t startDate = 0;
    std::uint32_t endDate = 0x5AE980DF;
    std::uint32_t readerVersion2 = 0x3006;
    std::uint32_t writerVersion2 = 0x3009;
    std::uint32_t startTimeOffset = 600;
    std::uint32_t endTimeOffset = 630;
    std::optional<std::uint16_t> exceptionCount; // default: exceptions.size()
    std::vector<ExceptionSpec> exceptions;
    std::optional<std::uint32_t> reservedBlock1Size; // default: reservedBlock1.size()
    Bytes reservedBlock1;
    Bytes reservedBlock2;
    Bytes trailing;

    Bytes build() const
    {
        BlobWriter w;
        w.u16(readerVersion).u16(writerVersion).u16(frequency).u16(patternType).u16(calendarType);
        w.u32(firstDateTime).u32(period).u32(slidingFlag);
        for (auto word : patternSpecific)
            w.u32(word);
        w.u32(endType).u32(occurrenceCount).u32(firstDOW);
        w.u32(deletedCount.value_or(static_cast<std::uint32_t>(deleted.size())));
        for (auto date : deleted)
            w.u32(date);
        w.u32(modifiedCount.value_or(static_cast<std::uint32_t>(modified.size())));
        for (auto date : modified)
            w.u32(date);
        w.u32(startDate).u32(endDate);
        w.u32(readerVersion2).u32(writerVersion2).u32(startTimeOffset).u32(endTimeOffset);
        w.u16(exceptionCount.value_or(static_cast<std::uint16_t>(exceptions.size())));
        for (const auto& e : exceptions)
            writeInfo(w, e);
        w.u32(reservedBlock1Size.value_or(static_cast<std::uint32_t>(reservedBlock1.size()))).raw(reservedBlock1);
        for (const auto& e : exceptions)
            writeExtended(w, e);
        w.u32(static_cast<std::uint32_t>(reservedBlock2.size())).raw(reservedBlock2);
        w.raw(trailing);
        return w.bytes();
    }

private:
    static std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

    static void writeInfo(BlobWriter& w, const ExceptionSpec& e)
    {
        w.u32(e.start).u32(e.end).u32(e.original).u16(e.flags);
        if (e.flags & 0x0001) {
            const auto length = static_cast<std::uint16_t>(e.subject.size());
            w.u16(e.subjectLength.value_or(length + 1)).u16(e.subjectLength2.value_or(length)).ascii(e.subject);
        }
        if (e.flags & 0x0002)
            w.u32(e.meetingType);
        if (e.flags & 0x0004)
            w.u32(e.reminderDelta);
        if (e.flags & 0x0008)
            w.u32(e.reminderSet);
        if (e.flags & 0x0010) {
            const auto length = static_cast<std::uint16_t>(e.location.size());
            w.u16(length + 1).u16(length).ascii(e.location);
        }
        if (e.flags & 0x0020)
            w.u32(e.busyStatus);
        if (e.flags & 0x0040)
            w.u32(e.attachment);
        if (e.flags & 0x0080)
            w.u32(e.subType);
        if (e.flags & 0x0100)
            w.u32(e.color);
    }

    void writeExtended(BlobWriter& w, const ExceptionSpec& e) const
    {
        if (writerVersion2 >= 0x3009)
            w.u32(e.changeHighlightSize).u32(0).raw(e.changeHighlightReserved);
        w.u32(static_cast<std::uint32_t>(e.reservedEE1.size())).raw(e.reservedEE1);
        if (!(e.flags & 0x0011))
            return;
        w.u32(e.start).u32(e.end).u32(e.original);
        if (e.flags & 0x0001) {
            const std::u16string subject = e.wideSubject.value_or(widen(e.subject));
            w.u16(static_cast<std::uint16_t>(subject.size())).utf16(subject);
        }
        if (e.flags & 0x0010) {
            const std::u16string location = e.wideLocation.value_or(widen(e.location));
            w.u16(static_cast<std::uint16_t>(location.size())).utf16(location);
        }
        w.u32(static_cast<std::uint32_t>(e.reservedEE2.size())).raw(e.reservedEE2);
    }
};

} // namespace calendar_test
