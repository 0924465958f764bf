#!/usr/bin/python3
"""Builds HID report descriptors from the item encoding for the HID layer's tests and prints them
as JSON (name -> hex)."""
import json


def item(tag, kind, value, size=None):
    if size is None:
        size = 0 if value == 0 and tag not in (0x8, 0x9) else 1 if value < 0x100 else 2 if value < 0x10000 else 4
    code = {0: 0, 1: 1, 2: 2, 4: 3}[size]
    return bytes([(tag << 4) | (kind << 2) | code]) + value.to_bytes(size, 'little')


MAIN, GLOBAL, LOCAL = 0, 1, 2
usage_page = lambda v: item(0x0, GLOBAL, v)
usage = lambda v: item(0x0, LOCAL, v)
collection = lambda v: item(0xA, MAIN, v, 1)
end_collection = item(0xC, MAIN, 0, 0)
report_size = lambda v: item(0x7, GLOBAL, v)
report_count = lambda v: item(0x9, GLOBAL, v)
report_id = lambda v: item(0x8, GLOBAL, v)
logical = item(0x1, GLOBAL, 0) + item(0x2, GLOBAL, 255, 2)
inp = item(0x8, MAIN, 2)
out = item(0x9, MAIN, 2)

unnumbered = (usage_page(0xFF00) + usage(0x01) + collection(1) + logical + report_size(8)
              + usage(0x02) + report_count(1023) + inp
              + usage(0x03) + report_count(1023) + out + end_collection)
numbered = (usage_page(0xFF01) + usage(0x07) + collection(1) + logical + report_size(8)
            + report_id(1) + usage(0x02) + report_count(32) + inp
            + report_id(2) + usage(0x02) + report_count(63) + inp
            + report_id(3) + usage(0x03) + report_count(15) + out + end_collection)
no_output = (usage_page(0x000C) + usage(0x01) + collection(1) + logical + report_size(1)
             + report_count(16) + inp + end_collection)
print(json.dumps({'unnumbered': unnumbered.hex(), 'numbered': numbered.hex(), 'no_output': no_output.hex()}))
