#!/usr/bin/python3
"""Beacon bytes for the device finder's tests, built with scapy.

usage: make_radios.py beacons <output.json>    one hex string of information elements per case
       make_radios.py scenario <output.json>   the Wi-Fi scenario of the finder's namespace test

The Base Unit element carries the test OUI of the Wi-Fi layer's scenario maker (02:4C:50, also the
client's built-in placeholder); its radio elements come from that maker too.
"""
import json
import os
import sys

from scapy.layers.dot11 import Dot11Elt

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "wlan", "tests"))
from make_scenario import BASE_UNIT_OUI, elements  # noqa: E402

OUI = BASE_UNIT_OUI.to_bytes(3, "big")
ROOM_A_JSON = json.dumps({"s": "123456", "m": "Q7HERON", "n": "Room A",
                          "c": [{"t": "l", "i": "10.99.0.4", "s": ["RX2:6542"]}]},
                         separators=(",", ":")).encode()


def base_unit(kind, payload, oui=OUI, **fields):
    return bytes(Dot11Elt(ID=221, info=oui + bytes([kind]) + payload, **fields))


def tlv(kind, value):
    return bytes([kind, len(value)]) + value


def js(document):
    return json.dumps(document, separators=(",", ":")).encode()


def beacons():
    ssid = bytes(Dot11Elt(ID="SSID", info=b"Room"))
    good = base_unit(0, ROOM_A_JSON)
    tlv_full = (tlv(1, bytes([192, 168, 2, 1])) + tlv(9, b"xyz") + tlv(3, b"TK-9") + tlv(4, b"Room T")
                + tlv(5, bytes([0x00, 0x01, 0xE2, 0x40])) + tlv(2, bytes([10, 0, 0, 7]))
                + tlv(6, bytes([172, 16, 0, 9])))
    cut_json = js({"s": "1", "n": "Cut room", "m": "TK-9"}).ljust(44)
    cases = {
        "json": ssid + good,
        "emptyAfterGood": ssid + good + base_unit(0, b""),
        "skippedAfterGood": (ssid + good + base_unit(0, js({"n": "Other OUI"}), oui=b"\x02\x4c\x51")
                             + base_unit(2, js({"n": "Kind 2"})) + bytes(Dot11Elt(ID=221, info=OUI))),
        "tlv": ssid + base_unit(1, tlv_full),
        "tlvShortAddress": base_unit(1, tlv(1, bytes([192, 168, 2])) + tlv(4, b"Room S")),
        "tlvSerialMax": base_unit(1, tlv(5, b"\xff\xff\xff\xff")),
        "tlvOverlongEntry": base_unit(1, tlv(4, b"Room O") + bytes([3, 20]) + b"TK"),
        "tlvLoneTypeByte": base_unit(1, tlv(4, b"Room L") + bytes([3])),
        "jsonServices": base_unit(0, js({"c": [{"t": "w", "i": "192.168.2.1", "s": ["R:5", "RX2:6542"]}]})),
        "jsonEmptyPort": base_unit(0, js({"c": [{"t": "l", "i": "10.0.0.2", "s": ["RX2:"]}]})),
        "jsonUpperCaseKind": base_unit(0, js({"n": "Room W", "c": [{"t": "W", "i": "192.168.2.1"}]})),
        "jsonNulTail": base_unit(0, js({"n": "Room N"}) + b"\x00tail{"),
        "notJson": base_unit(0, b"<Room/>"),
        "overlongElement": ssid + bytes([221, 200]) + OUI + b"\x00" + cut_json,
    }
    return {name: data.hex() for name, data in cases.items()}


def scenario():
    def radio(ssid, bssid, rssi, quality, vendor=None):
        return {"ssid": ssid, "bssid": bssid, "rssi": rssi, "linkQuality": quality, "timestamp": "1000000",
                "ies": elements(ssid.encode(), 6, vendor).hex()}

    return {
        "interfaces": [{
            "guid": "{6B29FC40-CA47-1067-B31D-00DD010662DA}",
            "description": "Simulated Wi-Fi 0",
            "connection": {"ssid": "Office", "bssid": "001A2B3C4D5E", "signalQuality": 70},
            "bss": [
                radio("RoomA-WiFi", "0A:0B:0C:11:22:33", -55, 90, b"\x00" + ROOM_A_JSON),
                radio("RoomB", "02:A0:C1:00:00:0B", -70, 60),
                radio("WIVIA-guest", "02:A0:C2:00:00:0C", -60, 80),
                radio("Office", "00:1A:2B:3C:4D:5E", -50, 100),
            ],
            "scan": {"outcome": "complete", "delayMs": 30},
        }],
        "adapters": {"list": [{"name": "{6B29FC40-CA47-1067-B31D-00DD010662DA}", "type": 71,
                               "gateways": ["192.168.77.1"]}]},
    }


def main():
    what, path = sys.argv[1], sys.argv[2]
    document = beacons() if what == "beacons" else scenario()
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)


if __name__ == "__main__":
    main()
