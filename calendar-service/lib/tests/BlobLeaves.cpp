/*
 * Flattens a parsed blob into a list of named leaves, each with its parsed flag, offset, size and
 * value as text. Each leavesOf overload walks one structure and hands its fields to a Collector,
 * whose add overloads choose the text form and whose push appends the leaf. The damage tests
 * compare the lists of a whole and a cut blob index by index, so the order of the add calls must
 * stay the order in which the parser reads the fields. A call out of order would make the tests
 * look for the cut at the wrong leaf.
 */
#include "BlobLeaves.h"

#include <cstdio>

namespace calendar_test {

using namespace calendar_service::mapi::recur;

namespace {

// Appends to a list owned by the caller, which must outlive the collector. Overload resolution on
// the block type picks the formatting, so the walks below need no type names.
class Collector {
public:
    explicit Collector(Leaves& leaves) : m_leaves(leaves) {}

    // Numbers become decimal text, so a zero field gives "0", which Leaf::isZero accepts.
    template <typename T>
    void add(const std::string& name, const blockT<T>& field)
    {
        push(name, field, std::to_string(field.getData()));
    }
    // Bytes and text count as zero only when empty: a single zero byte gives "00", which isZero
    // rejects.
    void add(const std::string& name, const blockBytes& field) { push(name, field, hex(field.getData())); }
    void add(const std::string& name, const blockStringA& field)
    {
        // Going through uint8_t keeps a char with its high bit set from being sign-extended: 0xE9
        // prints as "E9".
        push(name, field, hex(std::vector<std::uint8_t>(field.getData().begin(), field.getData().end())));
    }
    void add(const std::string& name, const blockStringW& field)
    {
        std::string units;
        // Four hex digits and the terminator need five units. Fixed width keeps the text
        // unambiguous: u"AB" gives "00410042".
        char buffer[8];
        for (char16_t c : field.getData()) {
            std::snprintf(buffer, sizeof buffer, "%04X", unsigned(c));
            units += buffer;
        }
        push(name, field, units);
    }
    // A date that exists only once its structure was read: absent dates give unparsed leaves.
    void add(const std::string& name, const std::shared_ptr<SYSTEMTIMEBlock>& date)
    {
        static const SYSTEMTIMEBlock kAbsent;
        const SYSTEMTIMEBlock& d = date ? *date : kAbsent;
        add(name + ".wYear", d.wYear);
        add(name + ".wMonth", d.wMonth);
        add(name + ".wDayOfWeek", d.wDayOfWeek);
        add(name + ".wDay", d.wDay);
        add(name + ".wHour", d.wHour);
        add(name + ".wMinute", d.wMinute);
        add(name + ".wSecond", d.wSecond);
        add(name + ".wMilliseconds", d.wMilliseconds);
    }

private:
    static std::string hex(const std::vector<std::uint8_t>& bytes)
    {
        std::string text;
        char buffer[4];
        for (auto b : bytes) {
            std::snprintf(buffer, sizeof buffer, "%02X", b);
            text += buffer;
        }
        return text;
    }
    void push(const std::string& name, const block& field, std::string value)
    {
        // Position and size are stored beside the value because the tests use them to tell which
        // fields end before a cut, and to check that none reaches past it.
        m_leaves.push_back({name, field.isParsed(), field.offset(), field.size(), std::move(value)});
    }

    Leaves& m_leaves;
};

} // namespace

// Sixteen leaves precede the deleted dates, so the first of those has index 16. From there on the
// indexes depend on the list lengths.
Leaves leavesOf(const AppointmentRecurrencePattern& pattern)
{
    Leaves leaves;
    Collector c(leaves);
    const auto& r = pattern.RecurrencePattern;
    c.add("ReaderVersion", r.ReaderVersion);
    c.add("WriterVersion", r.WriterVersion);
    c.add("RecurFrequency", r.RecurFrequency);
    c.add("PatternType", r.PatternType);
    c.add("CalendarType", r.CalendarType);
    c.add("FirstDateTime", r.FirstDateTime);
    c.add("Period", r.Period);
    c.add("SlidingFlag", r.SlidingFlag);
    // The fields of every pattern variant are added, whatever PatternType says, so the leaf count
    // here does not vary with the blob.
    c.add("WeekRecurrencePattern", r.PatternTypeSpecific.WeekRecurrencePattern);
    c.add("MonthRecurrencePattern", r.PatternTypeSpecific.MonthRecurrencePattern);
    c.add("MonthNth.DayOfWeek", r.PatternTypeSpecific.MonthNthRecurrencePattern.DayOfWeek);
    c.add("MonthNth.N", r.PatternTypeSpecific.MonthNthRecurrencePattern.N);
    c.add("EndType", r.EndType);
    c.add("OccurrenceCount", r.OccurrenceCount);
    c.add("FirstDOW", r.FirstDOW);
    c.add("DeletedInstanceCount", r.DeletedInstanceCount);
    // The loop follows the dates actually held, not the count field, which in a damaged blob may
    // be far larger than the list.
    for (std::size_t i = 0; i < r.DeletedInstanceDates.size(); ++i)
        c.add("DeletedInstanceDates[" + std::to_string(i) + "]", r.DeletedInstanceDates[i]);
    c.add("ModifiedInstanceCount", r.ModifiedInstanceCount);
    for (std::size_t i = 0; i < r.ModifiedInstanceDates.size(); ++i)
        c.add("ModifiedInstanceDates[" + std::to_string(i) + "]", r.ModifiedInstanceDates[i]);
    c.add("StartDate", r.StartDate);
    c.add("EndDate", r.EndDate);
    c.add("ReaderVersion2", pattern.ReaderVersion2);
    c.add("WriterVersion2", pattern.WriterVersion2);
    c.add("StartTimeOffset", pattern.StartTimeOffset);
    c.add("EndTimeOffset", pattern.EndTimeOffset);
    c.add("ExceptionCount", pattern.ExceptionCount);
    // Each entry gives 17 leaves. The index in the name makes a leaf of one entry differ from the
    // same field of another, even with equal values.
    for (std::size_t i = 0; i < pattern.ExceptionInfo.size(); ++i) {
        const auto& e = pattern.ExceptionInfo[i];
        const std::string p = "ExceptionInfo[" + std::to_string(i) + "].";
        c.add(p + "StartDateTime", e.StartDateTime);
        c.add(p + "EndDateTime", e.EndDateTime);
        c.add(p + "OriginalStartDate", e.OriginalStartDate);
        c.add(p + "OverrideFlags", e.OverrideFlags);
        c.add(p + "SubjectLength", e.SubjectLength);
        c.add(p + "SubjectLength2", e.SubjectLength2);
        c.add(p + "Subject", e.Subject);
        c.add(p + "MeetingType", e.MeetingType);
        c.add(p + "ReminderDelta", e.ReminderDelta);
        c.add(p + "ReminderSet", e.ReminderSet);
        c.add(p + "LocationLength", e.LocationLength);
        c.add(p + "LocationLength2", e.LocationLength2);
        c.add(p + "Location", e.Location);
        c.add(p + "BusyStatus", e.BusyStatus);
        c.add(p + "Attachment", e.Attachment);
        c.add(p + "SubType", e.SubType);
        c.add(p + "AppointmentColor", e.AppointmentColor);
    }
    c.add("ReservedBlock1Size", pattern.ReservedBlock1Size);
    c.add("ReservedBlock1", pattern.ReservedBlock1);
    // These entries get a loop of their own because they are read after the first reserved block,
    // not next to the ExceptionInfo entry with the same index.
    for (std::size_t i = 0; i < pattern.ExtendedException.size(); ++i) {
        const auto& e = pattern.ExtendedException[i];
        const std::string p = "ExtendedException[" + std::to_string(i) + "].";
        c.add(p + "ChangeHighlightSize", e.ChangeHighlight.ChangeHighlightSize);
        c.add(p + "ChangeHighlightValue", e.ChangeHighlight.ChangeHighlightValue);
        c.add(p + "ChangeHighlight.Reserved", e.ChangeHighlight.Reserved);
        c.add(p + "ReservedBlockEE1Size", e.ReservedBlockEE1Size);
        c.add(p + "ReservedBlockEE1", e.ReservedBlockEE1);
        c.add(p + "StartDateTime", e.StartDateTime);
        c.add(p + "EndDateTime", e.EndDateTime);
        c.add(p + "OriginalStartDate", e.OriginalStartDate);
        c.add(p + "WideCharSubjectLength", e.WideCharSubjectLength);
        c.add(p + "WideCharSubject", e.WideCharSubject);
        c.add(p + "WideCharLocationLength", e.WideCharLocationLength);
        c.add(p + "WideCharLocation", e.WideCharLocation);
        c.add(p + "ReservedBlockEE2Size", e.ReservedBlockEE2Size);
        c.add(p + "ReservedBlockEE2", e.ReservedBlockEE2);
    }
    // The last two leaves are added even if the lists above are empty, so a blob cut early still
    // has leaves to hold against the whole one.
    c.add("ReservedBlock2Size", pattern.ReservedBlock2Size);
    c.add("ReservedBlock2", pattern.ReservedBlock2);
    return leaves;
}

// Gives 21 leaves for any input, five numbers and two dates of eight fields each, so an index
// means the same field in a cut blob and a whole one.
Leaves leavesOf(const TimeZone& zone)
{
    Leaves leaves;
    Collector c(leaves);
    c.add("lBias", zone.lBias);
    c.add("lStandardBias", zone.lStandardBias);
    c.add("lDaylightBias", zone.lDaylightBias);
    c.add("wStandardYear", zone.wStandardYear);
    c.add("stStandardDate", zone.stStandardDate);
    c.add("wDaylightYear", zone.wDaylightYear);
    c.add("stDaylightDate", zone.stDaylightDate);
    return leaves;
}

// Seven header leaves come first, then 25 for each rule: nine fields and two dates of eight. With
// two rules there are 57 leaves, and "TZRules[1].lBias" has index 7 + 25 + 6 = 38.
Leaves leavesOf(const TimeZoneDefinition& definition)
{
    Leaves leaves;
    Collector c(leaves);
    c.add("bMajorVersion", definition.bMajorVersion);
    c.add("bMinorVersion", definition.bMinorVersion);
    c.add("cbHeader", definition.cbHeader);
    c.add("wReserved", definition.wReserved);
    c.add("cchKeyName", definition.cchKeyName);
    c.add("szKeyName", definition.szKeyName);
    c.add("cRules", definition.cRules);
    // Rules that were not stored add no leaves, so a cut inside the rules can make the list
    // shorter than that of the whole blob.
    for (std::size_t i = 0; i < definition.TZRules.size(); ++i) {
        const auto& rule = definition.TZRules[i];
        const std::string p = "TZRules[" + std::to_string(i) + "].";
        c.add(p + "bMajorVersion", rule.bMajorVersion);
        c.add(p + "bMinorVersion", rule.bMinorVersion);
        c.add(p + "wReserved", rule.wReserved);
        c.add(p + "wTZRuleFlags", rule.wTZRuleFlags);
        c.add(p + "wYear", rule.wYear);
        c.add(p + "Reserved", rule.Reserved);
        c.add(p + "lBias", rule.lBias);
        c.add(p + "lStandardBias", rule.lStandardBias);
        c.add(p + "lDaylightBias", rule.lDaylightBias);
        c.add(p + "stStandardDate", rule.stStandardDate);
        c.add(p + "stDaylightDate", rule.stDaylightDate);
    }
    return leaves;
}

} // namespace calendar_test
