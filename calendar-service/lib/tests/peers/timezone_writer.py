#!/usr/bin/python3
"""Writes US Pacific time as a time-zone structure and as time-zone definitions (the published
MS-OXOCAL layouts), and the offset that zoneinfo gives for America/Los_Angeles at local noon of
every day of 2024.

Output, one record per line:
  structure <hex>
  definition <name> <hex>
  day <year> <month> <day> <minutes to add to UTC for local time>
"""

import datetime
import struct
import sys
import zoneinfo

BIAS, STANDARD_BIAS, DAYLIGHT_BIAS = 480, 0, -60
EFFECTIVE = 0x0002


def rule_date(month, week, hour, weekday=0):
    """A relative date: the week-th (5: last) weekday of month at hour, as a SYSTEMTIME."""
    return struct.pack('<8H', 0, month, weekday, week, hour, 0, 0, 0)


CURRENT = (rule_date(11, 1, 2), rule_date(3, 2, 2))  # (standard, daylight) since 2007
BEFORE_2007 = (rule_date(10, 5, 2), rule_date(4, 1, 2))


def structure():
    standard, daylight = CURRENT
    return struct.pack('<iiiH', BIAS, STANDARD_BIAS, DAYLIGHT_BIAS, 0) + standard + struct.pack('<H', 0) + daylight


def tz_rule(year, dates, flags=0):
    standard, daylight = dates
    return (struct.pack('<BBHHH', 2, 1, 0x3E, flags, year) + bytes(14)
            + struct.pack('<iii', BIAS, STANDARD_BIAS, DAYLIGHT_BIAS) + standard + daylight)


def definition(rules):
    name = 'Pacific Standard Time'
    header = struct.pack('<BBHHH', 2, 1, 6 + 2 * len(name), 2, len(name)) + name.encode('utf-16-le')
    return header + struct.pack('<H', len(rules)) + b''.join(rules)


def main():
    out = sys.stdout
    out.write('structure %s\n' % structure().hex().upper())
    out.write('definition flagged %s\n' % definition([tz_rule(2006, BEFORE_2007), tz_rule(2007, CURRENT, EFFECTIVE)]).hex().upper())
    out.write('definition by_year %s\n' % definition([tz_rule(2007, CURRENT), tz_rule(1990, BEFORE_2007)]).hex().upper())
    zone = zoneinfo.ZoneInfo('America/Los_Angeles')
    day = datetime.date(2024, 1, 1)
    while day.year == 2024:
        noon = datetime.datetime(day.year, day.month, day.day, 12, tzinfo=zone)
        out.write('day %d %d %d %d\n' % (day.year, day.month, day.day, noon.utcoffset() // datetime.timedelta(minutes=1)))
        day += datetime.timedelta(days=1)


if __name__ == '__main__':
    main()
