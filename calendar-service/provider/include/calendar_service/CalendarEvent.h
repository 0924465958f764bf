#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace calendar_service {

// One meeting. Times are 100-ns units since 1970-01-01 00:00 UTC in whole milliseconds; kInvalidTime
// marks a time that could not be read. Built once by the provider, never changed afterwards.
struct CalendarEvent {
    static constexpr std::int64_t kInvalidTime = std::numeric_limits<std::int64_t>::min();

    CalendarEvent(std::u16string id, std::int32_t requestId) : id(std::move(id)), requestId(requestId) {}

    void setTexts(std::u16string sender, std::u16string subjectText, std::u16string locationText)
    {
        senderName = std::move(sender);
        subject = std::move(subjectText);
        location = std::move(locationText);
    }
    void setTimes(std::int64_t start, std::int64_t end, std::int32_t offset)
    {
        startTime = start;
        endTime = end;
        timeZoneOffset = offset;
    }
    void setOnlineLink(std::u16string link, std::u16string source)
    {
        onlineLink = std::move(link);
        onlineLinkSource = std::move(source);
    }

    std::u16string id;        // the item's Internet message id; the same for every occurrence of a series
    std::u16string subject;
    std::u16string onlineLink;
    std::u16string senderName;
    std::u16string location;
    std::u16string onlineLinkSource; // the meeting service's name; empty without a link
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int32_t timeZoneOffset = 0; // hours x 100 + minutes, from the time-zone description
    std::int32_t requestId = 0;
};

using EventList = std::vector<CalendarEvent>;
// A delivered list: shared, and changed by nobody once handed over.
using EventListPtr = std::shared_ptr<const EventList>;

} // namespace calendar_service
