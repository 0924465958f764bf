#!/usr/bin/env python3
"""Writes leave-room.jsonl: a scan log in the presence detector's format. Twenty scans one second
apart in the room (the Base Unit's access point "02A0C1A1B2C3" the strongest and steady, two office
access points steady), then the user walks out: the room's access point fades by 3 dB per scan to
-90 dBm and stays there for twenty scans while the others stay as they were. Time stamps rise per
BSSID; the time of day starts at 09:00:00."""
import json
import sys

STEADY_SCANS = 20
HOLD_SCANS = 20
START = 9 * 3600 * 1000


def scan(index, watched):
    noise = index % 2
    timestamp = 5000 + 100 * index
    systime = START + 1000 * index
    return [
        {"bssid": "02A0C1A1B2C3", "ssid": "Room A", "rssi": watched, "linkQuality": 90,
         "timestamp": timestamp, "systime": systime},
        {"bssid": "0A0B0C000002", "ssid": "Office", "rssi": -62 - noise, "linkQuality": 60,
         "timestamp": timestamp + 1, "systime": systime},
        {"bssid": "0A0B0C000003", "ssid": "Office-5G", "rssi": -67 - noise, "linkQuality": 50,
         "timestamp": timestamp + 2, "systime": systime},
    ]


def main():
    readings = [-45 - i % 2 for i in range(STEADY_SCANS)]
    readings += list(range(-48, -90, -3))
    readings += [-90 - i % 2 for i in range(HOLD_SCANS)]
    out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
    out.write("# steady for %d scans, then the room's access point fades (scan %d on)\n"
              % (STEADY_SCANS, STEADY_SCANS))
    for index, watched in enumerate(readings):
        for entry in scan(index, watched):
            out.write(json.dumps(entry, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
