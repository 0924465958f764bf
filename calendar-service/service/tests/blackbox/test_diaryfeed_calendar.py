"""Meetings through the stand-in MAPI store, with the service's clock set by faketime: the
15-minute window, cancelled items, links, today's occurrence of a series (from blobs in the
published layout), a changed occurrence, a zone east of UTC, and the halt after a failed log-on.
Both programs find the stand-in library through the search order of the MAPI loader."""

import calendar
import datetime
import os
import struct
import sys
import unittest

from diaryfeed_peer import (Folders, Machine, Service, embedded, mail_client, meeting, post, until)

sys.path.insert(0, os.path.join(os.environ['LUMA_SOURCE_DIR'], 'calendar-service', 'lib', 'tests', 'peers'))
import series_writer  # noqa: E402  (the independent writer of recurrence blobs)
from dateutil import rrule  # noqa: E402

TEAMS = 'https://teams.microsoft.com/l/meetup-join/19%3ameeting_standup'
ZOOM = 'https://example.zoom.us/j/987654321'


def ms(year, month, day, hour, minute=0):
    """Milliseconds since 1970 of a UTC time, as the service writes them."""
    return str(calendar.timegm((year, month, day, hour, minute, 0)) * 1000)


def minutes(moment):
    return series_writer.minutes(moment)


def daily_blob(first, last, start_minute, duration, changed=None):
    """A daily series in the published layout; `changed` = (original day, new local start, new local
    end, subject, location) moves one occurrence and gives it a body of its own."""
    d = datetime.datetime
    out = bytearray(struct.pack('<HHHHH', 0x3004, 0x3004, 0x200A, 0x0000, 0))
    out += struct.pack('<III', minutes(first) % 1440, 1440, 0)
    days = (last - first).days + 1
    out += struct.pack('<III', 0x2021, days, 0)
    exceptions = [changed] if changed else []
    out += struct.pack('<I', len(exceptions)) + b''.join(struct.pack('<I', minutes(c[0])) for c in exceptions)
    out += struct.pack('<I', len(exceptions)) + b''.join(
        struct.pack('<I', minutes(d.combine(c[1].date(), datetime.time()))) for c in exceptions)
    out += struct.pack('<II', minutes(first), minutes(last))
    out += struct.pack('<IIII', 0x3006, 0x3009, start_minute, start_minute + duration)
    out += struct.pack('<H', len(exceptions))
    flags = 0x0001 | 0x0010 | 0x0200  # subject, location, a body of its own
    for original, new_start, new_end, subject, location in exceptions:
        out += struct.pack('<IIIH', minutes(new_start), minutes(new_end), minutes(original) + start_minute, flags)
        out += struct.pack('<HH', len(subject) + 1, len(subject)) + subject.encode('ascii')
        out += struct.pack('<HH', len(location) + 1, len(location)) + location.encode('ascii')
    out += struct.pack('<I', 0)
    for original, new_start, new_end, subject, location in exceptions:
        out += struct.pack('<III', 4, 0, 0)
        out += struct.pack('<III', minutes(new_start), minutes(new_end), minutes(original) + start_minute)
        out += struct.pack('<H', len(subject)) + subject.encode('utf-16-le')
        out += struct.pack('<H', len(location)) + location.encode('utf-16-le')
        out += struct.pack('<I', 0)
    out += struct.pack('<I', 0)
    return bytes(out)


class DiaryfeedCalendar(unittest.TestCase):
    def setUp(self):
        self.folders = Folders()
        self.machine = Machine(os.path.join(self.folders.root, 'machine'))
        self.services = []

    def tearDown(self):
        for service in self.services:
            service.quit()
        self.folders.cleanup()

    # The 64-bit program's way to the library: DllPathEx names a missing file; Outlook's folder comes
    # from the installer (third category, "outlook.x64.exe").
    def describe_for_64(self):
        self.machine.describe(
            mail_client({'DllPathEx': {'type': 'REG_EXPAND_SZ', 'data': '%DF_NOWHERE%/olmapi32.dll'}}),
            installer={Machine.CATEGORY_3: {'outlook.x64.exe': os.path.join(self.machine.office, 'OUTLOOK.EXE')}})

    # The 32-bit program's: DllPathEx names a file that is no library, DllPath a missing one, and the
    # MAPI stub answers the client's installer component with Outlook's library.
    def describe_for_32(self):
        junk = os.path.join(self.machine.root, 'not-a-library.dll')
        with open(junk, 'w') as f:
            f.write('this is no library')
        self.machine.describe(
            mail_client({'DllPathEx': {'type': 'REG_SZ', 'data': junk},
                         'DllPath': {'type': 'REG_SZ', 'data': '/nowhere/mapi.dll'},
                         'MSIComponentID': {'type': 'REG_SZ', 'data': '{COMPONENT-OUTLOOK}'},
                         'MSIApplicationLCID': {'type': 'REG_SZ', 'data': '1033'}}),
            components={'{COMPONENT-OUTLOOK}': {'1033': os.path.join(self.machine.office, 'olmapi32.dll')}})

    def start(self, program, faketime, tz='UTC'):
        service = Service(self.folders, program, client_pid=os.getpid(), env=self.machine.env(tz), faketime=faketime)
        self.services.append(service)
        self.assertTrue(service.wait_and_find(), self.folders.log_text())
        self.assertEqual(service.keyed('/setattrs', 'multiacc=false')[1], {'status': 'ok'})
        return service

    def query(self, service):
        """/start, /forceRefresh and the list of the query they cause."""
        self.assertEqual(post(service.port, '/start'), (200, {'status': 'ok'}))
        self.assertEqual(post(service.port, '/forceRefresh'), (200, {'status': 'ok'}))
        reply = until(lambda: (lambda r: r if 'calendars' in r else None)(service.keyed('/calendar')[1]), 20)
        self.assertTrue(reply, self.folders.log_text())
        return reply['calendars']

    def run_at(self, program, faketime, tz='UTC'):
        service = self.start(program, faketime, tz)
        meetings = self.query(service)
        self.assertEqual(service.quit(), 0)
        return meetings

    def test_window_cancellations_and_links_in_both_programs(self):
        items = [meeting('Standup', '2024-03-05T10:00:00Z', '2024-03-05T11:00:00Z', skype=TEAMS),
                 meeting('Dropped by prefix', '2024-03-05T10:00:00Z', '2024-03-05T11:00:00Z', prefix='Canceled: '),
                 meeting('Dropped by flag', '2024-03-05T10:00:00Z', '2024-03-05T11:00:00Z', state_flags=0x4)]
        for program, describe, asked in (
                ('diaryfeed64', self.describe_for_64, 'MsiProvideQualifiedComponentW ' + Machine.CATEGORY_3 +
                 ' outlook.x64.exe mode=0 length'),
                ('diaryfeed32', self.describe_for_32, 'FGetComponentPath {COMPONENT-OUTLOOK} 1033 size=260 install=0')):
            describe()
            self.machine.scenario(items)
            for clock, reported in (('09:40', False), ('09:50', True), ('10:30', True), ('11:05', False)):
                with self.subTest(program=program, clock=clock):
                    meetings = self.run_at(program, '2024-03-05 %s:00' % clock)
                    if not reported:
                        self.assertEqual(meetings, [])
                        continue
                    self.assertEqual(meetings, [{
                        'id': '<Standup@example.com>', 'subject': 'Standup', 'location': 'Room 4.12',
                        'onlinelink': 'msteams:l/meetup-join/19%3ameeting_standup', 'onlinelinksrc': 'Teams',
                        'starttimeUTCinMS': ms(2024, 3, 5, 10), 'endtimeUTCinMS': ms(2024, 3, 5, 11)}])
            journal = self.machine.journal()
            self.assertIn(asked, journal)
            self.assertIn('MAPIInitialize version=0 flags=9', journal)

    def test_weekly_series_of_today(self):
        self.describe_for_64()
        weekly = series_writer.Series(
            'weekly', series_writer.WEEKLY, series_writer.RPT_WEEK, 1,
            [series_writer.MO | series_writer.WE | series_writer.FR],
            rrule.rrule(rrule.WEEKLY, byweekday=series_writer.days_of(series_writer.MO | series_writer.WE |
                                                                      series_writer.FR),
                        wkst=rrule.SU, dtstart=datetime.datetime(2024, 1, 1), until=datetime.datetime(2024, 12, 31)),
            10 * 60, 30)
        self.machine.scenario([meeting('Weekly', '2024-01-01T10:00:00Z', '2024-01-01T10:30:00Z', skype=ZOOM,
                                       recur=weekly.blob())])
        meetings = self.run_at('diaryfeed64', '2024-03-06 09:50:00')  # a Wednesday
        self.assertEqual([(m['subject'], m['starttimeUTCinMS'], m['endtimeUTCinMS'], m['onlinelinksrc'])
                          for m in meetings], [('Weekly', ms(2024, 3, 6, 10), ms(2024, 3, 6, 10, 30), 'Zoom')])
        self.assertEqual(self.run_at('diaryfeed64', '2024-03-07 09:50:00'), [])  # a Thursday

    def test_changed_occurrence_brings_its_body_link(self):
        self.describe_for_64()
        d = datetime.datetime
        blob = daily_blob(d(2024, 3, 4), d(2024, 3, 10), 9 * 60, 30,
                          changed=(d(2024, 3, 5), d(2024, 3, 5, 10), d(2024, 3, 5, 11), 'Moved', 'Room 9'))
        series = meeting('Daily', '2024-03-04T09:00:00Z', '2024-03-04T09:30:00Z', skype=TEAMS, recur=blob,
                         attachments=[embedded('2024-03-05T10:00:00Z', '2024-03-05T11:00:00Z', 'Today on Zoom: ' + ZOOM)])
        self.machine.scenario([series])
        self.assertEqual(self.run_at('diaryfeed64', '2024-03-05 09:50:00'), [{
            'id': '<Daily@example.com>', 'subject': 'Moved', 'location': 'Room 9', 'onlinelink': ZOOM,
            'onlinelinksrc': 'Zoom', 'starttimeUTCinMS': ms(2024, 3, 5, 10), 'endtimeUTCinMS': ms(2024, 3, 5, 11)}])

    def test_zone_east_of_utc(self):
        self.describe_for_64()
        d = datetime.datetime
        blob = daily_blob(d(2024, 3, 1), d(2024, 3, 31), 8 * 60, 30)
        self.machine.scenario([meeting('Morning', '2024-02-29T22:00:00Z', '2024-02-29T22:30:00Z', recur=blob,
                                       description='(UTC+10:00) Brisbane')])
        meetings = self.run_at('diaryfeed64', '2024-03-05 07:55:00', tz='Australia/Brisbane')
        self.assertEqual([(m['starttimeUTCinMS'], m['endtimeUTCinMS']) for m in meetings],
                         [(ms(2024, 3, 4, 22), ms(2024, 3, 4, 22, 30))])

    def test_failed_logon_halts_and_the_last_list_stays(self):
        self.describe_for_64()
        items = [meeting('Standup', '2024-03-05T10:00:00Z', '2024-03-05T11:00:00Z', skype=TEAMS)]
        self.machine.scenario(items)
        service = self.start('diaryfeed64', '2024-03-05 09:50:00')
        first = self.query(service)
        self.assertEqual([m['subject'] for m in first], ['Standup'])

        self.machine.scenario(items, logon='fail')
        post(service.port, '/forceRefresh')
        self.assertTrue(until(lambda: '[CalendarServiceApp::onError] Force to pause diaryfeed' in self.folders.log_text()))
        post(service.port, '/forceRefresh')
        self.assertTrue(until(lambda: '[CalendarServiceApp::refreshCalendarEvent] Diaryfeed is halted'
                              in self.folders.log_text()))
        self.machine.scenario(items)  # the store works again: the halt holds anyway
        post(service.port, '/forceRefresh')
        self.assertTrue(until(lambda: self.folders.log_text().count('Diaryfeed is halted') == 2))
        self.assertEqual(service.keyed('/calendar')[1]['calendars'], first)
        self.assertEqual(service.quit(), 0)
        log = self.folders.log_text()
        self.assertEqual(log.count('[CalendarServiceApp::onError] Force to pause diaryfeed'), 1)
        self.assertEqual(self.machine.journal().count('MAPILogonEx window=0 profile=none password=none flags=0x200062 failed'), 1)


if __name__ == '__main__':
    unittest.main()
