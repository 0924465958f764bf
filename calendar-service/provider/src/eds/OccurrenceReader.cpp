#include "OccurrenceReader.h"

#include "ZoneLookup.h"

#include <libecal/libecal.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace calendar_service::provider::eds {

// Where the occurrences of one event go: those overlapping [from, to] whose slot no changed
// occurrence takes.
struct Expansion {
    const uclink::MeetingLinkSearch& links;
    std::vector<Occurrence>& occurrences;
    std::time_t from;
    std::time_t to;
    const std::set<std::time_t>& replaced;
};

namespace {

    constexpr std::time_t kDay = 24 * 3600;

    struct ReleaseComponents {
        void operator()(GSList* list) const { g_slist_free_full(list, g_object_unref); }
    };
    using Components = std::unique_ptr<GSList, ReleaseComponents>;

    void release(gpointer object)
    {
        if (object)
            g_object_unref(object);
    }

    bool listed(ECalClient* client, const std::string& query, Components& components)
    {
        GSList* items = nullptr;
        const bool ok = e_cal_client_get_object_list_sync(client, query.c_str(), &items, nullptr, nullptr);
        components.reset(items);
        return ok;
    }

    std::string rangeQuery(std::time_t from, std::time_t to)
    {
        gchar* fromText = isodate_from_time_t(from);
        gchar* toText = isodate_from_time_t(to);
        const std::string query
            = std::string("(occur-in-time-range? (make-time \"") + fromText + "\") (make-time \"" + toText + "\"))";
        g_free(fromText);
        g_free(toText);
        return query;
    }

    // Counted, not fetched: a fetched property is a new wrapper object each time.
    bool hasProperty(ICalComponent* event, ICalPropertyKind kind)
    {
        return i_cal_component_count_properties(event, kind) > 0;
    }

    std::string uidOf(ICalComponent* event)
    {
        const char* uid = i_cal_component_get_uid(event);
        return uid ? uid : "";
    }

    // The zone a time property names, as the calendar knows it; UTC for a UTC time; none for a date,
    // a floating time or a zone the calendar does not know (the local zone's time then).
    ICalTimezone* zoneOf(ICalProperty* property, ICalTime* time, ZoneLookup& zones)
    {
        if (i_cal_time_is_date(time))
            return nullptr;
        if (i_cal_time_is_utc(time))
            return i_cal_timezone_get_utc_timezone();
        ICalParameter* tzid = i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER);
        ICalTimezone* zone = tzid ? zones.find(i_cal_parameter_get_tzid(tzid)) : nullptr;
        release(tzid);
        return zone;
    }

    // A time property's value with its zone attached.
    ICalTime* zonedValue(ICalProperty* property, ICalTime* (*value)(ICalProperty*), ZoneLookup& zones)
    {
        ICalTime* time = value(property);
        if (ICalTimezone* zone = time ? zoneOf(property, time, zones) : nullptr)
            i_cal_time_set_timezone(time, zone);
        return time;
    }

    // UTC seconds of the slot a changed occurrence replaces, read as the series' own occurrences are.
    bool slotOf(ICalComponent* changed, ZoneLookup& zones, std::time_t& slot)
    {
        ICalProperty* property = i_cal_component_get_first_property(changed, I_CAL_RECURRENCEID_PROPERTY);
        if (!property)
            return false;
        ICalTime* time = zonedValue(property, i_cal_property_get_recurrenceid, zones);
        g_object_unref(property);
        long offset = 0;
        if (time)
            slot = utcSeconds(time, offset);
        release(time);
        return time != nullptr;
    }

    // One occurrence of an event: read when it overlaps the range and no changed occurrence takes
    // its slot.
    void addOccurrence(ICalComponent* event, ICalTime* start, ICalTime* end, const Expansion& expansion)
    {
        long offset = 0;
        const std::time_t startSeconds = utcSeconds(start, offset);
        const std::time_t endSeconds = end ? utcSeconds(end, offset) : startSeconds;
        if (endSeconds < expansion.from || startSeconds > expansion.to || expansion.replaced.count(startSeconds))
            return;
        Occurrence occurrence;
        if (readOccurrence(event, start, end, expansion.links, occurrence))
            expansion.occurrences.push_back(std::move(occurrence));
    }

    gboolean addInstance(ICalComponent* event, ICalTime* start, ICalTime* end, gpointer data, GCancellable*, GError**)
    {
        addOccurrence(event, start, end, *static_cast<const Expansion*>(data));
        return TRUE;
    }

    // The series' excluded starts as UTC seconds: EXDATEs in a zone, or in the series' zone when they
    // name none.
    std::set<std::time_t> excludedStarts(ICalComponent* series, ICalTimezone* seriesZone, ZoneLookup& zones, bool& dates)
    {
        std::set<std::time_t> excluded;
        dates = false;
        for (ICalProperty* property = i_cal_component_get_first_property(series, I_CAL_EXDATE_PROPERTY); property;
             property = i_cal_component_get_next_property(series, I_CAL_EXDATE_PROPERTY)) {
            ICalTime* time = zonedValue(property, i_cal_property_get_exdate, zones);
            if (time && i_cal_time_is_date(time))
                dates = true;
            else if (time) {
                if (!i_cal_time_get_timezone(time))
                    i_cal_time_set_timezone(time, seriesZone);
                long offset = 0;
                excluded.insert(utcSeconds(time, offset));
            }
            release(time);
            g_object_unref(property);
        }
        return excluded;
    }

    // UTC seconds of the last start a series' one rule allows: its UNTIL, or for a count of
    // occurrences the end the store notes beside the rule (X-EVOLUTION-ENDDATE); false when it has
    // no end or it is not known.
    bool lastStartOf(ICalProperty* ruleProperty, ICalRecurrence* rule, std::time_t& last)
    {
        auto usable = [](ICalTime*& time) {
            if (time && (i_cal_time_is_null_time(time) || !i_cal_time_is_valid_time(time))) {
                g_object_unref(time);
                time = nullptr;
            }
            return time != nullptr;
        };
        ICalTime* until = i_cal_recurrence_get_until(rule);
        if (!usable(until)) {
            ICalParameter* parameter = i_cal_property_get_first_parameter(ruleProperty, I_CAL_X_PARAMETER);
            while (parameter) {
                const char* name = i_cal_parameter_get_xname(parameter);
                const char* value = i_cal_parameter_get_xvalue(parameter);
                const bool noted = name && value && g_ascii_strcasecmp(name, "X-EVOLUTION-ENDDATE") == 0;
                if (noted)
                    until = i_cal_time_new_from_string(value);
                g_object_unref(parameter);
                parameter = noted ? nullptr : i_cal_property_get_next_parameter(ruleProperty, I_CAL_X_PARAMETER);
            }
            usable(until);
        }
        long offset = 0;
        if (until)
            last = utcSeconds(until, offset);
        release(until);
        return until != nullptr;
    }

    // A series of one rule (no extra dates) whose last start lies before the range by more than an
    // occurrence's length and two days (for how its zone and dates are read): none of its
    // occurrences reaches the range, so it is not expanded at all.
    bool endedBefore(ICalComponent* series, std::time_t from)
    {
        if (i_cal_component_count_properties(series, I_CAL_RRULE_PROPERTY) != 1
            || i_cal_component_count_properties(series, I_CAL_RDATE_PROPERTY) != 0)
            return false;
        ICalProperty* ruleProperty = i_cal_component_get_first_property(series, I_CAL_RRULE_PROPERTY);
        ICalRecurrence* rule = i_cal_property_get_rrule(ruleProperty);
        std::time_t last = 0;
        const bool ends = rule && lastStartOf(ruleProperty, rule, last);
        release(rule);
        g_object_unref(ruleProperty);
        if (!ends)
            return false;
        ICalTime* start = i_cal_component_get_dtstart(series);
        ICalTime* end = i_cal_component_get_dtend(series);
        const std::time_t length
            = start && end ? std::max<std::time_t>(0, i_cal_time_as_timet(end) - i_cal_time_as_timet(start)) : 0;
        release(start);
        release(end);
        return last + length + 2 * kDay < from;
    }

} // namespace

OccurrenceReader::OccurrenceReader(ECalClient* client, ZoneLookup& zones, const uclink::MeetingLinkSearch& links)
    : m_client(client)
    , m_zones(zones)
    , m_links(links)
{
}

bool OccurrenceReader::read(std::time_t from, std::time_t to, std::time_t margin, std::vector<Occurrence>& occurrences)
{
    // The single events near the range as the store finds them, and every series and every
    // changed occurrence wherever it lies: the store's own range search is not asked for those,
    // as it misses an occurrence changed through the store and moved away from its series' other
    // occurrences (until the store restarts).
    Components listing;
    if (!listed(m_client, "(or (has-recurrences?) " + rangeQuery(from - margin, to + margin) + ")", listing))
        return false;
    std::vector<ICalComponent*> singles;
    std::vector<ICalComponent*> series;
    std::map<std::string, std::vector<ICalComponent*>> changesOf;
    for (GSList* item = listing.get(); item; item = item->next) {
        auto* event = static_cast<ICalComponent*>(item->data);
        if (hasProperty(event, I_CAL_RECURRENCEID_PROPERTY))
            changesOf[uidOf(event)].push_back(event);
        else if (hasProperty(event, I_CAL_RRULE_PROPERTY) || hasProperty(event, I_CAL_RDATE_PROPERTY))
            series.push_back(event);
        else
            singles.push_back(event);
    }

    const std::set<std::time_t> none;
    for (ICalComponent* event : singles)
        expand(event, from, to, Expansion { m_links, occurrences, from, to, none });
    // A series' occurrences, each slot that a changed occurrence takes left out.
    for (ICalComponent* event : series) {
        if (endedBefore(event, from))
            continue;
        std::set<std::time_t> replaced;
        if (const auto found = changesOf.find(uidOf(event)); found != changesOf.end()) {
            for (ICalComponent* changed : found->second) {
                std::time_t slot = 0;
                if (slotOf(changed, m_zones, slot))
                    replaced.insert(slot);
            }
        }
        const Expansion expansion { m_links, occurrences, from, to, replaced };
        if (!walkRule(event, expansion))
            expand(event, from, to, expansion);
    }
    // A changed occurrence is one occurrence, at its own time (a rule copied into it is not its).
    for (const auto& [uid, changes] : changesOf) {
        for (ICalComponent* changed : changes)
            readChanged(changed, Expansion { m_links, occurrences, from, to, none });
    }
    return true;
}

// The store's expansion. It takes a date (an all-day event) for UTC's, not the local zone's: it
// expands a day more either side, and the range is cut from the times as read.
void OccurrenceReader::expand(ICalComponent* event, std::time_t from, std::time_t to, const Expansion& expansion)
{
    ICalTimezone* utc = i_cal_timezone_get_utc_timezone();
    ICalTime* start = i_cal_time_new_from_timet_with_zone(from - kDay, FALSE, utc);
    ICalTime* end = i_cal_time_new_from_timet_with_zone(to + kDay, FALSE, utc);
    e_cal_recur_generate_instances_sync(event, start, end, addInstance, const_cast<Expansion*>(&expansion),
        ZoneLookup::resolve, &m_zones, e_cal_client_get_default_timezone(m_client), nullptr, nullptr);
    g_object_unref(start);
    g_object_unref(end);
}

// The store's expansion walks a series from its first occurrence on at every read: for a series
// started long ago that is most of the read. A series of one rule without a count, extra dates,
// exception rules or excluded dates (EXDATEs of a whole day), starting at a time in a zone (or
// UTC), is walked here from the range on with the same rule engine; false for any other.
bool OccurrenceReader::walkRule(ICalComponent* series, const Expansion& expansion)
{
    if (i_cal_component_count_properties(series, I_CAL_RRULE_PROPERTY) != 1
        || i_cal_component_count_properties(series, I_CAL_RDATE_PROPERTY) != 0
        || i_cal_component_count_properties(series, I_CAL_EXRULE_PROPERTY) != 0)
        return false;
    ICalProperty* startProperty = i_cal_component_get_first_property(series, I_CAL_DTSTART_PROPERTY);
    ICalProperty* endProperty = i_cal_component_get_first_property(series, I_CAL_DTEND_PROPERTY);
    ICalProperty* ruleProperty = i_cal_component_get_first_property(series, I_CAL_RRULE_PROPERTY);
    ICalTime* start = startProperty ? zonedValue(startProperty, i_cal_property_get_dtstart, m_zones) : nullptr;
    ICalTime* end = endProperty ? zonedValue(endProperty, i_cal_property_get_dtend, m_zones) : nullptr;
    ICalRecurrence* rule = ruleProperty ? i_cal_property_get_rrule(ruleProperty) : nullptr;
    ICalTimezone* zone = start ? i_cal_time_get_timezone(start) : nullptr;
    bool walked = false;
    bool excludedDays = false;
    const std::set<std::time_t> excluded
        = zone ? excludedStarts(series, zone, m_zones, excludedDays) : std::set<std::time_t>();
    if (zone && rule && i_cal_recurrence_get_count(rule) == 0 && !excludedDays
        && !hasProperty(series, I_CAL_DURATION_PROPERTY)) {
        long offset = 0;
        // Each occurrence as long as the first, by the clock of the series' zone.
        ICalDuration* length = end ? i_cal_time_subtract(end, start) : nullptr;
        const std::time_t seconds
            = end ? std::max<std::time_t>(0, utcSeconds(end, offset) - utcSeconds(start, offset)) : 0;
        ICalTime* from = i_cal_time_new_from_timet_with_zone(expansion.from - seconds - kDay, FALSE, zone);
        ICalRecurIterator* iterator = i_cal_recur_iterator_new(rule, start);
        // Skipped to the range only when the series began before it: nothing comes before its start.
        if (iterator && (i_cal_time_compare(from, start) <= 0 || i_cal_recur_iterator_set_start(iterator, from))) {
            walked = true;
            for (;;) {
                ICalTime* occurrence = i_cal_recur_iterator_next(iterator);
                if (!occurrence || i_cal_time_is_null_time(occurrence)) {
                    release(occurrence);
                    break;
                }
                i_cal_time_set_timezone(occurrence, zone);
                const std::time_t at = utcSeconds(occurrence, offset);
                if (at > expansion.to) {
                    g_object_unref(occurrence);
                    break;
                }
                if (!excluded.count(at)) {
                    ICalTime* until = length ? i_cal_time_add(occurrence, length) : nullptr;
                    if (until)
                        i_cal_time_set_timezone(until, zone);
                    addOccurrence(series, occurrence, until, expansion);
                    release(until);
                }
                g_object_unref(occurrence);
            }
        }
        release(iterator);
        release(from);
        release(length);
    }
    for (gpointer object : { gpointer(rule), gpointer(end), gpointer(start), gpointer(ruleProperty),
             gpointer(endProperty), gpointer(startProperty) })
        release(object);
    return walked;
}

void OccurrenceReader::readChanged(ICalComponent* changed, const Expansion& expansion)
{
    ICalProperty* startProperty = i_cal_component_get_first_property(changed, I_CAL_DTSTART_PROPERTY);
    ICalTime* start = startProperty ? zonedValue(startProperty, i_cal_property_get_dtstart, m_zones) : nullptr;
    release(startProperty);
    if (!start)
        return;
    // Its end: DTEND, else DTSTART and DURATION, else the day of a date, else its start.
    ICalTime* end = nullptr;
    if (ICalProperty* endProperty = i_cal_component_get_first_property(changed, I_CAL_DTEND_PROPERTY)) {
        end = zonedValue(endProperty, i_cal_property_get_dtend, m_zones);
        g_object_unref(endProperty);
    } else if (ICalProperty* durationProperty = i_cal_component_get_first_property(changed, I_CAL_DURATION_PROPERTY)) {
        ICalDuration* duration = i_cal_property_get_duration(durationProperty);
        end = i_cal_time_add(start, duration);
        release(duration);
        g_object_unref(durationProperty);
    } else {
        end = i_cal_time_clone(start);
        if (i_cal_time_is_date(end))
            i_cal_time_adjust(end, 1, 0, 0, 0);
    }
    addOccurrence(changed, start, end, expansion);
    release(end);
    g_object_unref(start);
}

} // namespace calendar_service::provider::eds
