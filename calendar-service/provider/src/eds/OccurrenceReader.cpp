#include "OccurrenceReader.h"

#include "ZoneLookup.h"

#include <libecal/libecal.h>
#include <libical/ical.h>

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

    // The series' walk below works on libical's own structures: every property, time and rule
    // fetched through the wrapper library is a new object, and a read walks every series.
    icalcomponent* nativeOf(ICalComponent* event)
    {
        return static_cast<icalcomponent*>(i_cal_object_get_native(I_CAL_OBJECT(event)));
    }

    // zonedValue() of libical's own property.
    icaltimetype zonedValue(icalproperty* property, icaltimetype (*value)(const icalproperty*), ZoneLookup& zones)
    {
        icaltimetype time = value(property);
        if (time.is_date)
            return time;
        if (icaltime_is_utc(time)) {
            time.zone = icaltimezone_get_utc_timezone();
            return time;
        }
        icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
        if (ICalTimezone* zone = tzid ? zones.find(icalparameter_get_tzid(tzid)) : nullptr)
            time.zone = static_cast<icaltimezone*>(i_cal_object_get_native(I_CAL_OBJECT(zone)));
        return time;
    }

    // A wrapper object holding a copy of `time`.
    ICalTime* wrapped(const icaltimetype& time)
    {
        ICalTime* object = i_cal_time_new();
        *static_cast<icaltimetype*>(i_cal_object_get_native(I_CAL_OBJECT(object))) = time;
        return object;
    }

    bool usable(const icaltimetype& time) { return !icaltime_is_null_time(time) && icaltime_is_valid_time(time); }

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
    std::set<std::time_t> excludedStarts(icalcomponent* series, const icaltimezone* seriesZone, ZoneLookup& zones,
        bool& dates)
    {
        std::set<std::time_t> excluded;
        dates = false;
        for (icalproperty* property = icalcomponent_get_first_property(series, ICAL_EXDATE_PROPERTY); property;
             property = icalcomponent_get_next_property(series, ICAL_EXDATE_PROPERTY)) {
            icaltimetype time = zonedValue(property, icalproperty_get_exdate, zones);
            if (time.is_date) {
                dates = true;
                continue;
            }
            if (!time.zone)
                time.zone = seriesZone;
            long offset = 0;
            excluded.insert(utcSeconds(time, offset));
        }
        return excluded;
    }

    // UTC seconds of the last start a series' one rule allows: its UNTIL, or for a count of
    // occurrences the end the store notes beside the rule (X-EVOLUTION-ENDDATE); false when it has
    // no end or it is not known.
    bool lastStartOf(icalproperty* ruleProperty, const icalrecurrencetype& rule, std::time_t& last)
    {
        icaltimetype until = rule.until;
        for (icalparameter* parameter = usable(until) ? nullptr
                                                      : icalproperty_get_first_parameter(ruleProperty, ICAL_X_PARAMETER);
             parameter; parameter = icalproperty_get_next_parameter(ruleProperty, ICAL_X_PARAMETER)) {
            const char* name = icalparameter_get_xname(parameter);
            const char* value = icalparameter_get_xvalue(parameter);
            if (name && value && g_ascii_strcasecmp(name, "X-EVOLUTION-ENDDATE") == 0) {
                until = icaltime_from_string(value);
                break;
            }
        }
        if (!usable(until))
            return false;
        long offset = 0;
        last = utcSeconds(until, offset);
        return true;
    }

    // A series of one rule (no extra dates) whose last start lies before the range by more than an
    // occurrence's length and two days (for how its zone and dates are read): none of its
    // occurrences reaches the range, so it is not expanded at all.
    bool endedBefore(icalcomponent* series, std::time_t from)
    {
        if (icalcomponent_count_properties(series, ICAL_RRULE_PROPERTY) != 1
            || icalcomponent_count_properties(series, ICAL_RDATE_PROPERTY) != 0)
            return false;
        icalproperty* ruleProperty = icalcomponent_get_first_property(series, ICAL_RRULE_PROPERTY);
        std::time_t last = 0;
        if (!ruleProperty || !lastStartOf(ruleProperty, icalproperty_get_rrule(ruleProperty), last))
            return false;
        const std::time_t length = std::max<std::time_t>(
            0, icaltime_as_timet(icalcomponent_get_dtend(series)) - icaltime_as_timet(icalcomponent_get_dtstart(series)));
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
        if (endedBefore(nativeOf(event), from))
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
    icalcomponent* event = nativeOf(series);
    if (icalcomponent_count_properties(event, ICAL_RRULE_PROPERTY) != 1
        || icalcomponent_count_properties(event, ICAL_RDATE_PROPERTY) != 0
        || icalcomponent_count_properties(event, ICAL_EXRULE_PROPERTY) != 0
        || icalcomponent_count_properties(event, ICAL_DURATION_PROPERTY) != 0)
        return false;
    icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    icalproperty* endProperty = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY);
    icalproperty* ruleProperty = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (!startProperty || !ruleProperty)
        return false;
    const icaltimetype start = zonedValue(startProperty, icalproperty_get_dtstart, m_zones);
    const icaltimezone* zone = start.zone;
    const icalrecurrencetype rule = icalproperty_get_rrule(ruleProperty);
    if (!zone || rule.count != 0)
        return false;
    bool excludedDays = false;
    const std::set<std::time_t> excluded = excludedStarts(event, zone, m_zones, excludedDays);
    if (excludedDays)
        return false;
    const bool ends = endProperty != nullptr;
    const icaltimetype end = ends ? zonedValue(endProperty, icalproperty_get_dtend, m_zones) : icaltime_null_time();
    long offset = 0;
    // Each occurrence as long as the first, by the clock of the series' zone.
    const icaldurationtype length = ends ? icaltime_subtract(end, start) : icaldurationtype_null_duration();
    const std::time_t seconds = ends ? std::max<std::time_t>(0, utcSeconds(end, offset) - utcSeconds(start, offset)) : 0;
    const icaltimetype from = icaltime_from_timet_with_zone(expansion.from - seconds - kDay, 0, zone);
    icalrecur_iterator* iterator = icalrecur_iterator_new(rule, start);
    // Skipped to the range only when the series began before it: nothing comes before its start.
    if (!iterator || (icaltime_compare(from, start) > 0 && !icalrecur_iterator_set_start(iterator, from))) {
        if (iterator)
            icalrecur_iterator_free(iterator);
        return false;
    }
    for (icaltimetype occurrence = icalrecur_iterator_next(iterator); !icaltime_is_null_time(occurrence);
         occurrence = icalrecur_iterator_next(iterator)) {
        occurrence.zone = zone;
        const std::time_t at = utcSeconds(occurrence, offset);
        if (at > expansion.to)
            break;
        if (excluded.count(at) || expansion.replaced.count(at))
            continue;
        icaltimetype until = icaltime_null_time();
        if (ends) {
            until = icaltime_add(occurrence, length);
            until.zone = zone;
        }
        if ((ends ? utcSeconds(until, offset) : at) < expansion.from)
            continue;
        // Read through the wrapper library: the few occurrences that reach the range.
        ICalTime* startTime = wrapped(occurrence);
        ICalTime* endTime = ends ? wrapped(until) : nullptr;
        addOccurrence(series, startTime, endTime, expansion);
        release(endTime);
        g_object_unref(startTime);
    }
    icalrecur_iterator_free(iterator);
    return true;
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
