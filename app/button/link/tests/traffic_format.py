#!/usr/bin/python3
"""Re-formats captured Button link reports as the traffic log writes them, for the traffic log
test. Input, one JSON object per line: {"dir": "SEND"|"RECV", "hex": report, "time": [h, m, s]}.
Output: the traffic file's lines."""
import json
import struct
import sys


def hex_part(data, body):
    end = len(data)
    while end and data[end - 1] == 0:
        end -= 1
    zeros = len(data) - end
    data_report = len(data) > body and data[body] == 0xFF
    reset_report = len(data) > body and data[body] == 0xFE
    masked = [False] * len(data)
    if len(data) > body and not reset_report:
        if not data_report:
            for i in range(body + 1, len(data)):
                masked[i] = True
        else:
            at = body + 5
            while at < len(data) and data[at] != 0:
                length = struct.unpack('>H', data[at + 1:at + 3])[0] if at + 3 <= len(data) else 0xFFFF
                for i in range(at + 8, min(at + 8 + length, len(data))):
                    masked[i] = True
                at += 8 + length
    text = ''.join('xx ' if masked[i] else '%02x ' % data[i] for i in range(end))
    if zeros:
        text += '(%04u more 0s)' % zeros
    return text


def main():
    for number, line in enumerate(sys.stdin, start=1):
        record = json.loads(line)
        data = bytes.fromhex(record['hex'])
        body = 1 if record['dir'] == 'SEND' else 0
        h, m, s = record['time']
        sys.stdout.write('%s, %06u, %04u bytes, %02u:%02u:%02u:%03u, %s\n'
                         % (record['dir'], number, len(data), h, m, s, 0, hex_part(data, body)))


main()
