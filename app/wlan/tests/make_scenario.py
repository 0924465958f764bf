#!/usr/bin/python3
"""Writes the Wi-Fi scenario of the scenario test: two interfaces; interface 0 sees two Base Unit
radios and an office network, with beacon elements built by scapy.

usage: make_scenario.py <output.json>
"""
import json
import sys

from scapy.layers.dot11 import (Dot11Elt, Dot11EltDSSSet, Dot11EltRates, Dot11EltRSN,
                                Dot11EltVendorSpecific)

BASE_UNIT_OUI = 0x024C50  # test OUI (locally administered range)
GUID_0 = "{6B29FC40-CA47-1067-B31D-00DD010662DA}"
GUID_1 = "{0F8FAD5B-D9CB-469F-A165-70867728950E}"
# A timer past 2^32 * 10000 microseconds: the reported value keeps only the low 32 bits.
TSF_ALPHA = (5 << 32) * 10000 + 123456789
TSF_BETA = 987654321012


def elements(ssid, channel, vendor=None, secured=True):
    e = Dot11Elt(ID="SSID", info=ssid) / Dot11EltRates(rates=[0x82, 0x84, 0x8B, 0x96, 0x24, 0x30])
    e = e / Dot11EltDSSSet(channel=channel)
    if secured:
        e = e / Dot11EltRSN()
    if vendor is not None:
        e = e / Dot11EltVendorSpecific(oui=BASE_UNIT_OUI, info=vendor)
    return bytes(e)


def tlv(kind, value):
    return bytes([kind, len(value)]) + value


def main():
    json_payload = json.dumps({"s": "1863000101", "m": "Base Unit", "n": "Room Alpha",
                               "c": [{"t": "w", "i": "192.168.2.1", "s": ["R:5", "RX2:6542"]}]},
                              separators=(",", ":")).encode()
    tlv_payload = (tlv(1, bytes([192, 168, 3, 1])) + tlv(3, b"Base Unit") + tlv(4, b"Room Beta")
                   + tlv(5, (1863000202).to_bytes(4, "big")))
    scenario = {
        "interfaces": [
            {
                "guid": GUID_0,
                "description": "Simulated Wi-Fi 0 \u00e9t\u00e9",
                "connection": {"ssid": "Office", "bssid": "001A2B3C4D5E", "signalQuality": 71},
                "bss": [
                    {"ssid": "BU-Alpha", "bssid": "02:4c:50:00:00:a1", "rssi": -41, "linkQuality": 93,
                     "timestamp": str(TSF_ALPHA), "frequencyKHz": 2437000,
                     "ies": elements(b"BU-Alpha", 6, b"\x00" + json_payload).hex()},
                    {"ssid": "BU-Beta", "bssid": "02:4c:50:00:00:b2", "rssi": -67, "linkQuality": 58,
                     "timestamp": str(TSF_BETA), "frequencyKHz": 5180000,
                     "ies": elements(b"BU-Beta", 36, b"\x01" + tlv_payload).hex()},
                    {"ssid": "Office", "bssid": "00:1a:2b:3c:4d:5e", "rssi": -55, "linkQuality": 71,
                     "timestamp": "42", "ies": elements(b"Office", 11).hex()},
                ],
                "scan": {"outcome": "complete", "delayMs": 30},
            },
            {
                "guid": GUID_1,
                "description": "Simulated Wi-Fi 1",
                "bss": [
                    {"ssid": "RoomWiFi", "bssid": "02:4c:50:00:01:01", "rssi": -50, "linkQuality": 80,
                     "ies": elements(b"RoomWiFi", 1).hex()},
                ],
            },
        ],
        "connect": {"RoomWiFi": {"notifications": [{"code": "complete", "reason": 0, "delayMs": 20}]}},
        "adapters": {
            "answers": [111],
            "list": [
                {"name": GUID_0, "type": 6, "gateways": ["10.0.0.1"]},
                {"name": GUID_0, "type": 71, "gateways": ["192.168.5.1"], "dhcpServer": "192.168.5.2",
                 "dnsServers": ["192.168.5.3"]},
            ],
        },
    }
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        json.dump(scenario, out, indent=1)


if __name__ == "__main__":
    main()
