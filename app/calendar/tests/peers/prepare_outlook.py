"""Lays out a machine with 64-bit Outlook for the calendar service (the stand-in MAPI libraries, the
machine description and the store's scenario), with the helpers of the service's own tests.

Usage: prepare_outlook.py <folder> <meetings as JSON: [[subject, start, end, link or null], ...]>
Prints the environment the service needs, as a JSON object.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.environ['LUMA_SOURCE_DIR'], 'calendar-service', 'service', 'tests', 'blackbox'))
from diaryfeed_peer import Machine, mail_client, meeting  # noqa: E402


def main():
    folder, meetings = sys.argv[1], json.loads(sys.argv[2])
    machine = Machine(folder)
    machine.describe(
        mail_client({'DllPathEx': {'type': 'REG_EXPAND_SZ', 'data': '%DF_NOWHERE%/olmapi32.dll'}}),
        installer={Machine.CATEGORY_3: {'outlook.x64.exe': os.path.join(machine.office, 'OUTLOOK.EXE')}})
    machine.scenario([meeting(subject, start, end, skype=link) for subject, start, end, link in meetings])
    environment = machine.env()
    del environment['TZ']
    print(json.dumps(environment))


if __name__ == '__main__':
    main()
