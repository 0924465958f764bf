#!/usr/bin/python3
"""Writes recurring series as appointment recurrence blobs in the published MS-OXOCAL layout and,
for every day of 2024 and 2025, the occurrence that dateutil's rrule gives for that day.

Output, one record per line:
  series <name> <blob as hex> <time-zone description offset, hours x 100 + minutes>
  day <present time as UTC FILETIME> <start UTC FILETIME or -> <end or -> <exception subject or ->
The present time of a day is local noon of that day.
"""

import datetime
import struct
import sys

from dateutil import rrule

EPOCH = datetime.datetime(1601, 1, 1)
FILETIME_PER_MINUTE = 600_000_000

DAILY, WEEKLY, MONTHLY, YEARLY = 0x200A, 0x200B, 0x200C, 0x200D
RPT_DAY, RPT_WEEK, RPT_MONTH, RPT_MONTH_NTH, RPT_MONTH_END = 0x0, 0x1, 0x2, 0x3, 0x4
ARO_SUBJECT = 0x0001
END_AFTER_DATE = 0x2021
SU, MO, TU, WE, TH, FR, SA = 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40
RRULE_DAYS = [rrule.SU, rrule.MO, rrule.TU, rrule.WE, rrule.TH, rrule.FR, rrule.SA]  # mask bit order


def minutes(moment):
    return int((moment - EPOCH).total_seconds()) // 60


def days_of(mask):
    return [RRULE_DAYS[bit] for bit in range(7) if mask & (1 << bit)]


def offset_minutes(description):
    sign = -1 if description < 0 else 1
    value = abs(description)
    return sign * ((value // 100) * 60 + value % 100)


def first_date_time(frequency, period, start, first_dow):
    """The series' first day, week or month counted from 1601-01-01, modulo the period."""
    if frequency == DAILY:
        return minutes(start) % period
    if frequency == WEEKLY:
        weekday = (start.weekday() + 1) % 7  # 0 Sunday
        week_start = start - datetime.timedelta(days=(weekday - first_dow) % 7)
        return minutes(week_start) % (period * 10080)
    month = ((start.year - 1601) * 12 + start.month - 1) % period
    return minutes(datetime.datetime(1601 + month // 12, month % 12 + 1, 1))


class Series:
    def __init__(self, name, frequency, pattern_type, period, specific, rule, start_time, duration,
                 description=0, first_dow=0, deleted=(), moved=()):
        self.name = name
        self.frequency = frequency
        self.pattern_type = pattern_type
        self.period = period
        self.specific = specific
        self.rule = rule
        self.start_time = start_time  # minutes after local midnight
        self.duration = duration
        self.description = description
        self.first_dow = first_dow
        self.deleted = [datetime.datetime.combine(d, datetime.time()) for d in deleted]
        # (original date, new local start, new local end, subject)
        self.moved = [(datetime.datetime.combine(o, datetime.time()), s, e, subject) for o, s, e, subject in moved]

    def occurrences(self):
        return list(self.rule)

    def blob(self):
        dates = self.occurrences()
        start, end = dates[0], dates[-1]
        out = bytearray()
        out += struct.pack('<HHHHH', 0x3004, 0x3004, self.frequency, self.pattern_type, 0)
        out += struct.pack('<III', first_date_time(self.frequency, self.period, start, self.first_dow), self.period, 0)
        for word in self.specific:
            out += struct.pack('<I', word)
        out += struct.pack('<III', END_AFTER_DATE, len(dates), self.first_dow)
        deleted = sorted(self.deleted + [original for original, _, _, _ in self.moved])
        out += struct.pack('<I', len(deleted)) + b''.join(struct.pack('<I', minutes(d)) for d in deleted)
        moved = sorted(self.moved, key=lambda m: m[1])
        modified = [datetime.datetime.combine(s.date(), datetime.time()) for _, s, _, _ in moved]
        out += struct.pack('<I', len(modified)) + b''.join(struct.pack('<I', minutes(d)) for d in modified)
        out += struct.pack('<II', minutes(start), minutes(end))
        out += struct.pack('<IIII', 0x3006, 0x3009, self.start_time, self.start_time + self.duration)
        out += struct.pack('<H', len(moved))
        for original, new_start, new_end, subject in moved:
            text = subject.encode('ascii')
            out += struct.pack('<IIIH', minutes(new_start), minutes(new_end),
                               minutes(original) + self.start_time, ARO_SUBJECT)
            out += struct.pack('<HH', len(text) + 1, len(text)) + text
        out += struct.pack('<I', 0)  # ReservedBlock1Size
        for original, new_start, new_end, subject in moved:
            out += struct.pack('<III', 4, 0, 0)  # ChangeHighlight, ReservedBlockEE1Size
            out += struct.pack('<III', minutes(new_start), minutes(new_end), minutes(original) + self.start_time)
            out += struct.pack('<H', len(subject)) + subject.encode('utf-16-le')
            out += struct.pack('<I', 0)  # ReservedBlockEE2Size
        out += struct.pack('<I', 0)  # ReservedBlock2Size
        return bytes(out)

    def expected(self, day):
        """(local start, local end, subject) of the occurrence on a day, or None."""
        for _, new_start, new_end, subject in self.moved:
            if new_start.date() == day:
                return new_start, new_end, subject
        dropped = {d.date() for d in self.deleted} | {o.date() for o, _, _, _ in self.moved}
        for moment in self.occurrences():
            if moment.date() == day and day not in dropped:
                start = moment + datetime.timedelta(minutes=self.start_time)
                return start, start + datetime.timedelta(minutes=self.duration), None
        return None


def d(year, month, day):
    return datetime.datetime(year, month, day)


def at(year, month, day, hour, minute=0):
    return datetime.datetime(year, month, day, hour, minute)


def monthly_nth(name, mask, n, interval=1, description=0):
    rule = rrule.rrule(rrule.MONTHLY, interval=interval, byweekday=days_of(mask), bysetpos=-1 if n == 5 else n,
                       dtstart=d(2024, 1, 5), until=d(2025, 12, 31))
    return Series(name, MONTHLY, RPT_MONTH_NTH, interval, [mask, n], rule, 14 * 60, 60, description)


SERIES = [
    Series('daily', DAILY, RPT_DAY, 1440, [],
           rrule.rrule(rrule.DAILY, dtstart=d(2024, 1, 10), until=d(2025, 11, 20)), 9 * 60, 30),
    Series('every third day', DAILY, RPT_DAY, 3 * 1440, [],
           rrule.rrule(rrule.DAILY, interval=3, dtstart=d(2024, 2, 3), until=d(2025, 12, 31)), 7 * 60 + 15, 45, 530),
    Series('every weekday by mask', DAILY, RPT_WEEK, 1440, [MO | TU | WE | TH | FR],
           rrule.rrule(rrule.DAILY, byweekday=days_of(0x3E), dtstart=d(2024, 1, 1), until=d(2025, 10, 1)),
           19 * 60, 30, -500),
    Series('weekly Monday Wednesday Friday', WEEKLY, RPT_WEEK, 1, [MO | WE | FR],
           rrule.rrule(rrule.WEEKLY, byweekday=days_of(MO | WE | FR), wkst=rrule.SU, dtstart=d(2024, 1, 3),
                       until=d(2025, 6, 30)), 10 * 60, 30, 100,
           deleted=[datetime.date(2024, 2, 5), datetime.date(2025, 1, 1)],
           moved=[(datetime.date(2024, 3, 6), at(2024, 3, 6, 15), at(2024, 3, 6, 16, 15), 'Later'),
                  (datetime.date(2024, 11, 8), at(2024, 11, 12, 8), at(2024, 11, 12, 8, 30), 'Tuesday')]),
    Series('fortnightly Tuesday Thursday from Monday', WEEKLY, RPT_WEEK, 2, [TU | TH],
           rrule.rrule(rrule.WEEKLY, interval=2, byweekday=days_of(TU | TH), wkst=rrule.MO, dtstart=d(2024, 1, 11),
                       until=d(2025, 12, 31)), 8 * 60, 60, first_dow=1),
    Series('every third weekend from Wednesday', WEEKLY, RPT_WEEK, 3, [SA | SU],
           rrule.rrule(rrule.WEEKLY, interval=3, byweekday=days_of(SA | SU), wkst=rrule.WE, dtstart=d(2024, 3, 2),
                       until=d(2025, 12, 31)), 6 * 60, 90, 1000, first_dow=3),
    Series('monthly on the 15th', MONTHLY, RPT_MONTH, 1, [15],
           rrule.rrule(rrule.MONTHLY, bymonthday=15, dtstart=d(2024, 1, 20), until=d(2025, 12, 31)), 12 * 60, 60),
    Series('every second month on the 31st', MONTHLY, RPT_MONTH, 2, [31],
           rrule.rrule(rrule.MONTHLY, interval=2, bymonthday=(28, 29, 30, 31), bysetpos=-1, dtstart=d(2024, 1, 1),
                       until=d(2025, 12, 31)), 16 * 60, 30, -330),
    Series('monthly on the 30th', MONTHLY, RPT_MONTH, 1, [30],
           rrule.rrule(rrule.MONTHLY, bymonthday=(28, 29, 30), bysetpos=-1, dtstart=d(2024, 1, 1),
                       until=d(2025, 12, 31)), 9 * 60, 30),
    Series('month end', MONTHLY, RPT_MONTH_END, 1, [31],
           rrule.rrule(rrule.MONTHLY, bymonthday=-1, dtstart=d(2024, 1, 1), until=d(2025, 12, 31)), 17 * 60, 30),
    monthly_nth('first Monday', MO, 1),
    monthly_nth('second Tuesday every second month', TU, 2, 2),
    monthly_nth('third Wednesday', WE, 3, 1, 545),
    monthly_nth('fourth Thursday every third month', TH, 4, 3),
    monthly_nth('last Friday', FR, 5),
    monthly_nth('last Sunday', SU, 5, 1, -800),
    monthly_nth('first weekday', MO | TU | WE | TH | FR, 1),
    monthly_nth('fourth weekday', MO | TU | WE | TH | FR, 4),
    monthly_nth('last weekend day', SA | SU, 5),
    monthly_nth('second day', 0x7F, 2),
    Series('yearly on 4 July', YEARLY, RPT_MONTH, 12, [4],
           rrule.rrule(rrule.YEARLY, bymonth=7, bymonthday=4, dtstart=d(2024, 1, 1), until=d(2025, 12, 31)),
           11 * 60, 120),
    Series('yearly on 29 February', YEARLY, RPT_MONTH, 12, [29],
           rrule.rrule(rrule.YEARLY, bymonth=2, bymonthday=(28, 29), bysetpos=-1, dtstart=d(2024, 1, 1),
                       until=d(2025, 12, 31)), 9 * 60, 30),
    Series('yearly last Monday of May', YEARLY, RPT_MONTH_NTH, 12, [MO, 5],
           rrule.rrule(rrule.YEARLY, bymonth=5, byweekday=rrule.MO, bysetpos=-1, dtstart=d(2024, 1, 1),
                       until=d(2025, 12, 31)), 9 * 60, 30),
    Series('yearly fourth Thursday of November', YEARLY, RPT_MONTH_NTH, 12, [TH, 4],
           rrule.rrule(rrule.YEARLY, bymonth=11, byweekday=rrule.TH, bysetpos=4, dtstart=d(2024, 1, 1),
                       until=d(2025, 12, 31)), 9 * 60, 30, 200),
]


def filetime(local, offset):
    return (minutes(local) - offset) * FILETIME_PER_MINUTE


def main():
    out = sys.stdout
    for series in SERIES:
        offset = offset_minutes(series.description)
        out.write('series %s %s %d\n' % (series.name.replace(' ', '_'), series.blob().hex().upper(), series.description))
        day = datetime.date(2024, 1, 1)
        while day.year < 2026:
            noon = datetime.datetime.combine(day, datetime.time(12))
            expected = series.expected(day)
            if expected:
                start, end, subject = expected
                out.write('day %d %d %d %s\n' % (filetime(noon, offset), filetime(start, offset),
                                                 filetime(end, offset), subject or '-'))
            else:
                out.write('day %d - - -\n' % filetime(noon, offset))
            day += datetime.timedelta(days=1)


if __name__ == '__main__':
    main()
