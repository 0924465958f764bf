#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora, taken from the tests' fixtures, into <out>/<fuzzer>/.

  fuzz/seeds.py <out>

JSON-RPC messages come from the protocol tests' raw strings and the python fake Base Units' message
literals; HTTP requests from the REST route table and bad-input tests; EDS texts from the local
channel tests; EDS blocks from the session and classic protocol tests; data-plane records are built like the stream tests' frames, acks and media.
Also writes <out>/jsonrpc.dict, a libFuzzer dictionary of the method and member names."""
import ast
import hashlib
import json
import os
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read(path):
    with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as f:
        return f.read()


def files(folder, suffixes):
    for name in sorted(os.listdir(os.path.join(ROOT, folder))):
        if name.endswith(suffixes):
            yield os.path.join(folder, name)


def json_from_tests():
    texts = []
    for path in list(files('libraries/Protocol/tests', ('.cpp', '.h'))):
        for raw in re.findall(r'R"\((.*?)\)"', read(path), re.S):
            if '"jsonrpc"' in raw or '"method"' in raw or '"result"' in raw:
                texts.append(' '.join(raw.split()))
    for folder in ('libraries/Protocol/tests/peers', 'tests/peers/baseunit'):
        for path in files(folder, ('.py',)):
            try:
                tree = ast.parse(read(path))
            except SyntaxError:
                continue
            for node in ast.walk(tree):
                if not isinstance(node, ast.Dict):
                    continue
                try:
                    value = ast.literal_eval(node)
                except (ValueError, SyntaxError, TypeError):
                    continue
                if isinstance(value, dict) and ({'method', 'result', 'error'} & set(value)):
                    value.setdefault('jsonrpc', '2.0')
                    try:
                        texts.append(json.dumps(value, separators=(',', ':')))
                    except (TypeError, ValueError):
                        pass
    return sorted(set(texts))


def framed(text, binary=b''):
    body = text.encode('utf-8', 'replace')
    return struct.pack('>HII6x', 1, len(body), len(binary)) + body + binary


class Corpus:
    def __init__(self, out, name):
        self.folder = os.path.join(out, name)
        os.makedirs(self.folder, exist_ok=True)
        self.count = 0

    def add(self, data):
        if isinstance(data, str):
            data = data.encode('utf-8', 'replace')
        name = hashlib.sha1(data).hexdigest()
        with open(os.path.join(self.folder, name), 'wb') as f:
            f.write(data)
        self.count += 1


def protocol_seeds(out, texts):
    jsonrpc = Corpus(out, 'jsonrpc_fuzzer')
    modules = Corpus(out, 'module_notifications_fuzzer')
    framer = Corpus(out, 'packet_framer_fuzzer')
    module_prefixes = ('compositor.', 'pointer.', 'moderation.', 'remoteControl.', 'roomDock.', 'roomdock.',
                       'whiteboard.', 'resource.', 'base.', 'lumaportal.', 'hostflow.')
    for i, text in enumerate(texts):
        for mode in range(3):
            jsonrpc.add(bytes([mode]) + text.encode())
        if any(p in text for p in module_prefixes):
            modules.add(bytes([12]) + text.encode())
            modules.add(bytes([i % 13]) + text.encode())
        framer.add(bytes([(i * 2) % 256]) + framed(text))
    # A few sessions of several packets, and packets with attachments.
    for start in range(0, len(texts), 7):
        group = texts[start:start + 4]
        jsonrpc.add(bytes([1]) + '\n'.join(group).encode())
        modules.add(bytes([12]) + '\n'.join(group).encode())
        framer.add(bytes([start % 256 | 1]) + b''.join(framed(t) for t in group))
    framer.add(bytes([0]) + framed('', b'\x00' * 8) + framed('{}'))
    modules.add(bytes([12]) + b'{"jsonrpc":"2.0","method":"compositor.thumbnailNotification","params":{"sourceID":1}}'
                b'\x01' + b'\x89PNG' + bytes(16))
    return [jsonrpc, modules, framer]


def dictionary(out, texts):
    words = set()
    for path in files('libraries/Protocol/src/include/unifiedprotocol', ('Names.h',)):
        words.update(re.findall(r'"([A-Za-z][A-Za-z0-9_.]*)"', read(path)))
    for text in texts:
        words.update(re.findall(r'"([A-Za-z][A-Za-z0-9_.]*)"\s*:', text))
    with open(os.path.join(out, 'jsonrpc.dict'), 'w') as f:
        for word in sorted(words):
            f.write('"%s"\n' % word)
            f.write('"\\"%s\\""\n' % word)


def rest_seeds(out):
    corpus = Corpus(out, 'rest_request_fuzzer')
    rows = re.findall(r'\{"(GET|POST|PUT|DELETE)", "([^"]*)", "((?:[^"\\]|\\.)*)"', read('app/rest/tests/RouteTableTest.cpp'))
    for i, (method, target, body) in enumerate(rows):
        body = body.encode().decode('unicode_escape')
        head = '%s /v1.0/%s HTTP/1.1\r\nHost: 127.0.0.1:4003\r\nUser-Agent: curl/7.88.1\r\n' % (method, target)
        if body:
            head += 'Content-Length: %d\r\n' % len(body.encode())
        corpus.add(bytes([i % 64]) + (head + '\r\n' + body).encode())
    for extra in ('GET /v1.0/clientState HTTP/1.1\r\nHost: localhost:4003\r\nOrigin: http://example.invalid\r\n\r\n',
                  'POST /v1.0/exit HTTP/1.1\r\nHost: 127.0.0.1:4003\r\nHost: example.invalid\r\n\r\n',
                  'POST /v1.0/uiAction/passcodeView/submitPasscode?str0=1234 HTTP/1.1\nHost: 127.0.0.1:4003\n\n',
                  'PUT /v1.0/connect?name=127.0.0.1&method=LAN HTTP/1.1\r\nHost: 127.0.0.1:4003\r\n'
                  'Content-Length: 2\r\n\r\n{}',
                  'GET /v1.0/moderation/display/displayId/1/source/sourceId/2 HTTP/1.1\r\nHost: 127.0.0.1:4003\r\n\r\n'):
        corpus.add(bytes([255]) + extra.encode())
        corpus.add(bytes([0]) + extra.encode())
    return [corpus]


def eds_seeds(out):
    corpus = Corpus(out, 'eds_message_stream_fuzzer')
    texts = set(re.findall(r'"((?:[^"\\]|\\.){1,80})"', read('app/eds/tests/EDSLocalCommunicationTest.cpp')))
    texts.update(['Grüße <Alive/>', '<Command>-show</Command>', ''])
    for i, text in enumerate(sorted(texts)):
        body = text.encode('utf-8')
        corpus.add(bytes([i % 8]) + struct.pack('>H', len(body)) + body)
    corpus.add(bytes([255]) + b''.join(struct.pack('>H', len(t.encode())) + t.encode() for t in sorted(texts)[:5]))
    corpus.add(bytes([1]) + b'\x00\x00rest')
    return [corpus]


def eds_block_seeds(out):
    """Blocks of the admin connection's and the core connection's XML texts, from the session and
    classic protocol tests and the python classic peer, with and without the type byte."""
    corpus = Corpus(out, 'eds_block_connection_fuzzer')
    texts = set()
    for path in ('app/eds/tests/ReceiverSessionTest.cpp', 'app/connection/tests/ClassicProtocolTest.cpp',
                 'app/connection/tests/ClassicMessagesTest.cpp', 'tests/peers/classic/fake_classic_baseunit.py'):
        for literal in re.findall(r'"((?:[^"\\]|\\.){1,400})"', read(path)):
            if '<Velto' in literal or '<Alive' in literal or '<Other' in literal:
                texts.add(literal.replace('\\"', '"'))
    texts.update(['<Velto><Alive/></Velto>', "<k k='65' t='a' m='0' p='true'/>", ''])

    def block(payload, typed, block_type=0):
        return struct.pack('>I', len(payload)) + (bytes([block_type]) if typed else b'') + payload

    for i, text in enumerate(sorted(texts)):
        body = text.encode('utf-8')
        typed = i % 2
        corpus.add(bytes([typed | ((i % 16) << 1)]) + block(body, typed))
    corpus.add(bytes([0xFF]) + b''.join(block(t.encode(), True, 1) for t in sorted(texts)[:6]))
    corpus.add(bytes([0]) + b'\x00' * 8 + block(b'<Velto><DataConnectionActive/></Velto>', False))
    corpus.add(bytes([0]) + struct.pack('>I', 5242881) + b'abc')
    return [corpus]


def dataplane_seeds(out):
    corpus = Corpus(out, 'dataplane_stream_fuzzer')

    def record(kind, payload):
        return bytes([kind]) + struct.pack('>H', len(payload)) + payload

    def sealed(kind, message_type, body):
        return record(kind, struct.pack('>H', message_type) + body)

    # FrameHeader: four u16, two u32, u32 data length, as the stream tests build it.
    def frame(number, length):
        return struct.pack('>HHHHIII', 0x0102, 0xfffe, number & 0xffff, 7, number, 0xdeadbeef, length) + \
            bytes((i * 131 + number * 17) & 0xff for i in range(length))
    ack = struct.pack('>5I', 5, 0, 0, 1234, 0)
    media = struct.pack('>IBBQI4B', 1, 0xab, 1, 0x0102030405060708, 0xcafef00d, 1, 2, 3, 255) + b'audio'
    corpus.add(sealed(1, 50, frame(1, 10)))
    corpus.add(sealed(1, 50, frame(2, 300)) + sealed(1, 51, ack) + sealed(1, 100, media))
    corpus.add(sealed(1, 5, b'') + record(3, b'\x00' * 200) + sealed(1, 50, frame(3, 0)))
    corpus.add(sealed(2, 50, frame(4, 20) + b'\x05'))
    corpus.add(sealed(1, 50, frame(5, 4096)) + record(0, b'\x00\x00\x00\x02\x00\x05'))
    accept = struct.pack('>IHB4Q', 35, 1, 1, 1000, 2000, 3000, 4000)
    corpus.add(bytes([0x80]) + struct.pack('>H', len(accept)) + accept + sealed(1, 50, frame(6, 8)))
    corpus.add(bytes([0x80]) + struct.pack('>H', 12) + b'\x00\x00\x00\x0a\x00\x32' + bytes(6))
    return [corpus]


def peer_notification_seeds(out):
    """The Base Unit and receiver notifications' params: well-formed ones at several versions and
    the hostile Base Unit's (tests/peers/baseunit/PeerHostile.h) at a tenth of their size, which cut
    the same way: under the sanitizers the engine takes seconds over a message of 1 MB, and a unit
    of more than 10 s is a finding. A room name of 90 kB with control and bidi characters, a 10 kB
    version and the address 999.999.999.999; 1,000 displays."""
    corpus = Corpus(out, 'peer_notifications_fuzzer')
    well_formed = {
        'baseUnitVersion': '01.20.0', 'clientVersion': '04.00.0', 'clientGEN2Version': '04.00.0',
        'clientGEN3Version': '04.00.0', 'buttonFirmwareVersion': '02.00.0', 'roomName': 'Salle \u00c9toile',
        'baseunitSerialNumber': '1863552437', 'wiredIPAddress': '127.0.0.1', 'accessPointIPAddress': '',
        'clientModeIPAddress': 'fe80::1', 'sonicHandoffSupported': False, 'hardwareVersion': '2.0',
        'audioAvailable': True}
    for minor in (0, 2, 3, 4, 6, 12):
        corpus.add(bytes([minor]) + json.dumps(well_formed).encode())
    piece = 'Hostile\x01 Room\x1b[7m \u202edesrever\u2066 \u00e9t\u00e9 '
    hostile = dict(well_formed, roomName=piece * (90000 // len(piece.encode())),
                   baseUnitVersion='01.20.' * 1667, wiredIPAddress='999.999.999.999')
    corpus.add(bytes([6]) + json.dumps(hostile).encode())
    corpus.add(bytes([6]) + json.dumps(dict(well_formed, roomName='a\u202eb\x00c\ud800', wiredIPAddress='1.2.3')).encode())
    display = {'displayID': 'display-1', 'name': 'Wall', 'positionX': 0, 'positionY': 0, 'width': 1920,
               'height': 1080, 'sources': [{'sharedSourceID': 'shared-1', 'sourceID': 's', 'producer': 'p',
                                            'positionX': 0, 'positionY': 0, 'width': 960, 'height': 540}]}
    receiver = {'canReplaceSource': True, 'canRotateSource': False, 'maximumFPS': 30,
                'sourceTypes': ['audio/video', 'slideShow'], 'layoutOptions': 'auto', 'transitions': ['fade'],
                'encryptionTypes': [{'type': 'NULL'}], 'displays': [display], 'mediaPort': 6545,
                'canPlayAudio': True, 'audioFormats': ['Opus'], 'acceptsMultipleStreams': True}
    for minor in (0, 1, 3, 4, 8, 12):
        corpus.add(bytes([0x80 | minor]) + json.dumps(receiver).encode())
    junk = [dict(display, displayID='junk-%d' % i, name='Junk', sources=[]) for i in range(1, 1000)]
    corpus.add(bytes([0x80 | 12]) + json.dumps(dict(receiver, displays=[display] + junk)).encode())
    corpus.add(bytes([0x80 | 12]) + json.dumps(dict(receiver, displays=[dict(display, name='W\u202e' * 2000,
                                                                             sources=display['sources'] * 100)])).encode())
    return [corpus]


def rdcam_seeds(out):
    """The camera framing tests' fixtures: Version 2.3, Start, Status, ControlInfo, Info, frames."""
    corpus = Corpus(out, 'rdcam_parser_fuzzer')
    version = struct.pack('<IIIII', 20 | 5 << 24, 2, 3, 0, 0)
    start = struct.pack('<IIIII', 20 | 1 << 24, 0, 1280, 720, 15)

    def message(kind, body=b''):
        return struct.pack('<I', (4 + len(body)) | kind << 24) + body

    def frame(data, counter=0):
        out = b''
        total = len(data) // 1012 * 1024 + (len(data) % 1012 + 12 if len(data) % 1012 else 0)
        for at in range(0, len(data), 1012):
            last = at + 1012 >= len(data)
            flags = 0x8C | (counter & 1) | (0x02 if last else 0)
            out += bytes([12, flags]) + struct.pack('<I', 0) + bytes(6) + data[at:at + 1012]
        return message(0, struct.pack('<I', total)) + out

    control = struct.pack('<I', 9) + b'Brightness'.ljust(32, b'\0') + struct.pack('<IIIIIII', 1, 2, 3, 5, 4, 0, 6)
    info = struct.pack('<HHB', 513, 2, 3) + b'room camera'.ljust(51, b'\0')
    statuses = b''.join(message(8, struct.pack('<I', w)) for w in range(8))
    for piece in (0, 3, 255):
        lead = bytes([piece])
        corpus.add(lead + version + start + statuses)
        corpus.add(lead + version + message(3, control) + message(9, info) + message(7) + message(2) + message(10))
        corpus.add(lead + version + frame(bytes(range(256)) * 20) + frame(b'\xff\xd8' * 700, 1))
        corpus.add(lead + version + message(0, struct.pack('<I', 2048)) + bytes(3000))
        corpus.add(lead + struct.pack('<I', 69 | 2 << 24) + bytes(8) + version + struct.pack('<I', 2))
    return [corpus]


def speakerphone_seeds(out):
    """The speakerphone codec tests' fixtures: the version, each message, split and hostile lengths."""
    corpus = Corpus(out, 'speakerphone_decoder_fuzzer')
    version = struct.pack('<IIIII', 20, 3, 3, 0, 0)
    messages = (bytes([5, 0, 0, 1, 1]) + struct.pack('<III', 12 | 2 << 24, 5, 7) + bytes([5, 0, 0, 3, 1]) +
                bytes([4, 0, 0, 4]) + struct.pack('<II', 8 | 5 << 24, 2) + struct.pack('<II', 8 | 9 << 24, 1))
    for piece in (0, 2, 4, 255):
        lead = bytes([piece])
        corpus.add(lead + version + messages)
        corpus.add(lead + messages + version + messages)
        corpus.add(lead + version + bytes([21, 0, 0, 1, 1, 2, 0, 0, 0]) + messages)
        corpus.add(lead + version + struct.pack('<II', 8 | 5 << 24, 3) + bytes([8, 0, 0, 0, 3, 0, 0, 0]) + messages)
    return [corpus]


def hid_report_parser_seeds(out):
    """Speakerphone report descriptors (consumer volume keys, telephony hook and mute, LED lamps),
    each followed by reports of its ids; the first byte is half the descriptor's length."""
    corpus = Corpus(out, 'hid_report_parser_fuzzer')
    volume = bytes([0x05, 0x0C, 0x85, 0x01, 0x09, 0xE9, 0x09, 0xEA, 0x75, 0x01, 0x95, 0x02,
                    0x81, 0x02, 0x75, 0x06, 0x95, 0x01, 0x81, 0x03])
    telephony = bytes([0x05, 0x0B, 0x85, 0x03, 0x09, 0x20, 0x09, 0x2F, 0x09, 0x21, 0x75, 0x01, 0x95, 0x03,
                       0x81, 0x02, 0x75, 0x05, 0x95, 0x01, 0x81, 0x03])
    leds = bytes([0x05, 0x08, 0x85, 0x02, 0x09, 0x17, 0x09, 0x09, 0x75, 0x01,
                  0x95, 0x02, 0x91, 0x02, 0x75, 0x06, 0x95, 0x01, 0x91, 0x03])
    collection = bytes([0x05, 0x0B, 0x09, 0x05, 0xA1, 0x01]) + telephony + leds + bytes([0xC0])
    reports = bytes([1, 1, 1, 2, 1, 0, 3, 1, 0, 0, 3, 6, 0, 0, 2, 3, 0])
    for descriptor in (volume, telephony, leds, volume + telephony + leds, collection, volume[:9]):
        corpus.add(bytes([len(descriptor) // 2]) + descriptor + reports)
    return [corpus]


def link_report_seeds(out):
    """Button link reports: a reset, then data reports with packets of channels 1 to 3."""
    corpus = Corpus(out, 'link_report_fuzzer')
    size = 128

    def data_report(packets, checked=True):
        payload = b''.join(packets)
        payload += bytes(size - 5 - len(payload))
        checksum = sum(payload) & 0xFFFFFFFF if checked else 0
        return b'\xff' + struct.pack('>I', checksum) + payload

    def packet(channel, pid, ack, reason, payload):
        return struct.pack('>BHHHB', channel, len(payload), pid, ack, reason) + payload

    reset = b'\xfe\x00' + struct.pack('>Q', 1234) + bytes(size - 10)
    first = data_report([packet(1, 1, 0, 0, b'hello'), packet(2, 1, 0, 0, b'x' * 20), packet(3, 0, 1, 0, b'')])
    second = data_report([packet(1, 2, 2, 1, b'again'), packet(2, 3, 0, 0, b'gap')], checked=False)
    for control in (1, 1 | 4, 1 | 8, 1 | 4 | 16):
        corpus.add(bytes([control]) + reset + first + second)
        corpus.add(bytes([control]) + first + reset + second + first)
    return [corpus]


def radad_codec_seeds(out):
    """RaDAd packets of every profile for each codec profile type: whole, empty, cut and oversized, and
    sequence jumps that add up to more lost packets than a counter holds."""
    corpus = Corpus(out, 'radad_codec_fuzzer')

    def packet(profile, sequence, payload, length=None, gain=0):
        length = len(payload) if length is None else length
        return struct.pack('<HBBHHIhH', 0xC0BA, 1, profile, 0, sequence, 0, gain, length) + payload

    payloads = {0: bytes(range(256)) * 4, 1: bytes(1920), 2: bytes(64), 3: bytes(240) + b'\x10\x00\x05',
                4: bytes(100), 5: bytes(480) + b'\x10\x00\x05\xf0\xff\x20'}
    for control in range(5):
        lead = bytes([control])
        for profile, payload in payloads.items():
            corpus.add(lead + packet(profile, 3, payload, gain=-1536))
            corpus.add(lead + packet(profile, 9, payload[:7]))
            corpus.add(lead + packet(profile, 4, payload, length=len(payload) + 30))
        corpus.add(lead + packet(1, 0, b''))
        # Sequence jumps of nearly the whole number space, back and forth: the decoder's loss count
        # once overflowed after some 33,000 of them (the fuzzer's codecs live across inputs).
        for sequence in (1, 65535, 2, 65534):
            corpus.add(lead + packet(1, sequence, payloads[4][:4]))
    return [corpus]


def simpleusb_seeds(out):
    """SimpleUSB units for an instance connected with client id 1000 and server id 5000 (window 5,
    64-byte packets): in order, early, repeated, acknowledgements, resend requests (one id, a range,
    the whole id space), a disconnect, a stray request or reply, sizes that run past the unit."""
    corpus = Corpus(out, 'simpleusb_receive_fuzzer')

    def unit(kind, packet_id, acked, payload=b'', size=None, length=64):
        head = struct.pack('<IIBBH', packet_id & 0xFFFFFFFF, acked & 0xFFFFFFFF, ord(kind), 0,
                           len(payload) if size is None else size)
        body = (head + payload)[:length]
        return bytes([len(body) + 81 * 0]) + body if len(body) <= 80 else b''

    def resend(first, last):
        return struct.pack('<II', first & 0xFFFFFFFF, last & 0xFFFFFFFF)

    # As the client: the Button's ids run from 5000, ours from 1000.
    client = [
        unit('d', 5001, 1000, b'hello'),
        unit('d', 5003, 1000, b'early') + unit('d', 5002, 1000, b'gap') + unit('d', 5001, 1000, b'first'),
        unit('d', 5001, 1000, b'x') + unit('d', 5001, 1000, b'again'),
        unit('a', 5004, 1000),
        unit('a', 5000, 1000),
        unit('r', 5000, 1000, resend(1001, 1001)),
        unit('r', 5000, 1000, resend(0, 0xFFFFFFFF)),
        unit('r', 5000, 1000, resend(1001, 1001)[:4], size=4),
        unit('D', 5000, 1000),
        unit('C', 5000, 1000, bytes([1, 1, 1])),
        unit('c', 7, 9, struct.pack('<IBBH', 5, 1, 1, 0)),
        unit('d', 5001, 1000, b'abc', size=60),
        unit('d', 5001, 1000, b'abc', length=20),
        unit('d', 5001, 1000, b'\0' * 52),
        unit('q', 5001, 1000),
        unit('d', 5001, 1000, b'a', length=11),
    ]
    for data in client:
        corpus.add(bytes([0]) + data)
    corpus.add(bytes([0]) + b''.join(client))
    # As the server: the client's ids run from 1000, ours from 5000.
    server = [
        unit('d', 1001, 5000, b'hello'),
        unit('d', 1002, 5000, b'b') + unit('d', 1001, 5000, b'a'),
        unit('c', 2000, 6000, struct.pack('<IBBH', 5, 1, 1, 0) + b'data'),
        unit('c', 5002, 6000, struct.pack('<IBBH', 5, 2, 3, 0)),
        unit('r', 1000, 5000, resend(5001, 5001)),
        unit('a', 1003, 5000),
    ]
    for data in server:
        corpus.add(bytes([1]) + data)
    return [corpus]


def bg4ctl_seeds(out):
    """Gen4 control messages of every class: notifications, replies to pending requests, the Button's
    requests and a pushed file, blobs well formed and not, split headers; a package header."""
    corpus = Corpus(out, 'bg4ctl_receive_fuzzer')

    def message(cls, payload, counter=0, size=None):
        return struct.pack('<IIIII', 0x00010006, cls, 0, counter, len(payload) if size is None else size) + payload

    def entry(key, kind, value):
        padded = (len(value) + 3) & ~3
        return struct.pack('<HHHH', 8 + padded, key, kind, len(value)) + value + bytes(padded - len(value))

    def blob(*entries):
        body = b''.join(entries)
        return struct.pack('<HH', 4 + len(body), len(entries)) + body

    good = blob(entry(1, 0, b'dock\0'), entry(2, 1, b'42\0'), entry(3, 3, b'\1\2\3\4\5'), entry(4, 4, b'1\0'))
    bad = struct.pack('<HH', 16, 2) + struct.pack('<HHHH', 0, 1, 0, 4) + b'abcd'
    stream = (message(4, struct.pack('<III', 0, 1, 2)) + message(4, struct.pack('<II', 2, 1) + b'log'.ljust(200, b'x')) +
              message(4, struct.pack('<I', 4) + good) + message(4, struct.pack('<I', 5) + bad) +
              message(4, struct.pack('<III', 3, 1, 1)) + message(5, b'\0' * 8) + message(9, b'\0' * 4))
    # Replies to the requests the target has pending (counters 0 to 26 in its order of issue), the
    # Button's requests of every class and a pushed file.
    def reply(cls, counter, kind, status, data=b''):
        return message(cls, struct.pack('<II', kind, status) + data, counter)

    cert = b'\xc1' * 10
    replies = (reply(1, 0, 0, 0, b'network.ssid'.ljust(64, b'\0') + b'wifi'.ljust(64, b'\0')) +
               reply(1, 1, 1, 0, b'\1' * 100 + struct.pack('<I', 32)) + reply(1, 2, 2, 0, bytes(100) + struct.pack('<I', 101)) +
               reply(1, 4, 4, 0, cert.ljust(980, b'\0') + struct.pack('<I', 10)) +
               reply(1, 5, 10, 0, struct.pack('<I', 10) + cert.ljust(1536, b'\0')) +
               reply(1, 6, 5, 0, bytes(456)) + reply(1, 7, 6, 0, struct.pack('<I', 3)) + reply(1, 8, 7, 0, b'ok'.ljust(5000, b'\0')) +
               reply(1, 9, 8, 0, b'\1') + reply(1, 10, 9, 0, bytes(17)) + reply(1, 11, 11, 0, good) + reply(1, 12, 12, 0, bad) +
               reply(1, 13, 13, 0, bytes(12)) + reply(1, 14, 14, 0, good) + reply(3, 15, 0, 0) + reply(3, 16, 1, 2) +
               reply(3, 18, 3, 0, b'pass'.ljust(100, b'\0') + struct.pack('<I', 4)) + reply(3, 25, 8, 5) +
               reply(7, 26, 0, 0) + reply(7, 26, 1, 1) + reply(7, 26, 2, 0) + message(1, b'\6\0'))
    requests = (message(0, struct.pack('<I', 3) + bytes(100) + struct.pack('<I', 4), 40) + message(0, struct.pack('<I', 13) + bytes(12), 41) +
                message(2, struct.pack('<I', 5) + good, 42) + message(2, b'\1', 43) + message(6, struct.pack('<II', 0, 3), 44) +
                message(6, struct.pack('<I', 1) + b'data', 44) + message(6, struct.pack('<II', 2, 0), 44) +
                message(7, struct.pack('<II', 3, 4), 45) + message(0, struct.pack('<I', 20), 46))
    for piece in (0, 3, 19, 255):
        for level in (0, 2):
            corpus.add(bytes([piece, level]) + stream)
            corpus.add(bytes([piece, level]) + message(4, b'', size=5981) + stream)
            corpus.add(bytes([piece, level]) + replies + requests)
    corpus.add(bytes([255, 0]) + b'VELTOFWG4\nFWGen:1\nOffset:64\nSize:5\nFWGen:2\nOffset:x\nSize:9\nEND\n')
    corpus.add(bytes([255, 0]) + b'-1')
    return [corpus]


def button_control_seeds(out):
    """Button control messages (the answers of the tests' Button and their edge cases) for the plain
    parser, and secure-channel framings around them for the secure loop (control byte bit 7)."""
    corpus = Corpus(out, 'button_control_parser_fuzzer')

    def message(command, payload=b''):
        return struct.pack('>BI', command, len(payload)) + payload

    def chunked(command, parts):
        return b''.join(message(command, bytes([code]) + part) for code, part in parts)

    config = b'\x01' + struct.pack('>H', 2) + b''.join(
        struct.pack('>H', len(n)) + n + struct.pack('>H', len(v)) + v
        for n, v in ((b'network.baseIP', b'10.0.0.5'), (b'application.protocol', b'classic')))
    answers = [
        message(2, struct.pack('>I', 1500)), message(1, b''), message(9, b'\x02\x01'), message(9, b'\x02\x00\x00'),
        message(12, config), message(14, b'ssid'.ljust(64, b'\0') + b'RoomNet'.ljust(128, b'\0')),
        message(17, b'line'), message(17), message(21, b'\x01'), message(24, b'\x00SN-0042\n\0'), message(24, b'\x07'),
        message(26, b'ABC\n\0'), message(28, b'00:11:22:33:44:55'), message(29, b'3.1.4'), message(13, b'\x2a'),
        message(13, b'\x3b'), message(13, b'\x2c'), message(32, bytes(60)), message(34), message(42, b'10.0.0.5'),
        message(43, b'\x02overheated'), message(45, b'\x04\x01'), message(46, b'\x00SIG'), message(50, b'\x02\x00\x00\xbb\x80\x10'),
        message(51, b'\x00MAC'), message(53, b'\x00KEY'), message(58, b'\x00\x01'), message(58, b'\x01\x01'),
        chunked(47, [(0, b'-----BEGIN'), (1, b' CERT'), (1, b'IFICATE'), (3, b'')]),
        chunked(59, [(0, b'pin'), (3, b'')]), chunked(52, [(1, b'x'), (3, b'')]), message(60, b'abc'),
        struct.pack('>BI', 12, 0xFFFFFFF0),
    ]
    stream = b''.join(answers)
    for step in (0, 4, 17, 60):
        corpus.add(bytes([step]) + stream)
        corpus.add(bytes([step]) + stream[:len(stream) // 2])
    for a in answers:
        corpus.add(bytes([5]) + a)

    def secure(kind, body, signature=None):
        if signature is None:
            return struct.pack('>BBH', 0xF0, kind, len(body) + 4) + body
        return struct.pack('>BBH', 0xF0, kind, len(body) + 4) + body + bytes([len(signature)]) + signature

    payloads = [secure(4, a + bytes(16)) for a in answers[:6]]
    frames = [
        secure(1, struct.pack('>HH', 729, 3) + b'\x04AB' + b'Q0VSVA==', b'MEUCIQ=='),
        secure(2, struct.pack('>HH', 729, 3) + b'\x04AB' + b'Q0VSVA==', b'MEUCIQ=='),
        b'\xf0\x03\x00\x04\x05AAAAA', secure(5, b'peer error'), b'garbage!', b'\xf0\x04\xff\xff' + bytes(64),
        b'\xf0\x09\x00\x04', b'\xf0\x04\x00\x05x',
    ]
    for step in (0x80, 0x80 | 3, 0x80 | 30, 0x80 | 60):
        corpus.add(bytes([step]) + b''.join(payloads))
        corpus.add(bytes([step]) + b''.join(frames) + b''.join(payloads))
    for f in frames:
        corpus.add(bytes([0x80 | 7]) + f + payloads[0])
    return [corpus]


def datapump_seeds(out):
    """The data pump's received stream: frames of every channel with the control messages of
    channel 0 among them, and event-report blobs for the observer, each after a piece-size byte."""
    corpus = Corpus(out, 'datapump_stream_fuzzer')

    def frame(channel, payload, sequence=0):
        return struct.pack('<HBB', len(payload), channel, sequence) + payload + bytes((4 - len(payload) % 4) % 4)

    def open_message(cid, name, port):
        return struct.pack('<BBHIB', 1, 0, 0, 52, cid) + name.ljust(40, b'\0')[:40] + b'\0' + struct.pack('<H', port)

    def close_message(cid):
        return struct.pack('<BBHIB3x', 1, 1, 0, 12, cid)

    def entry(key, kind, value):
        padded = (len(value) + 3) & ~3
        return struct.pack('<HHHH', 8 + padded, key, kind, len(value)) + value + bytes(padded - len(value))

    def blob(entries):
        body = b''.join(entries)
        return struct.pack('<HH', 4 + len(body), len(entries)) + body

    stream = (frame(0, open_message(9, b'peer', 4242)) + frame(1, b'hello') + frame(2, bytes(2048)) +
              frame(0, close_message(9)) + frame(7, b'') + frame(0, open_message(1, b'x' * 45, 6542)[:30]) +
              frame(0, open_message(1, b'x' * 45, 6542)[30:]))
    report = blob([entry(1, 1, b'1\0'), entry(2, 1, b'3\0'), entry(10, 0, b'Message\0'), entry(11, 0, b'disk full\0'),
                   entry(12, 0, b'SSID\0'), entry(13, 0, b'room\0'), entry(14, 0, b'Code\0')])
    for piece in (0, 3, 29, 255):
        corpus.add(bytes([piece]) + stream)
        corpus.add(bytes([piece]) + report)
    corpus.add(bytes([255]) + blob([entry(1, 1, b'2\0'), entry(2, 1, b'9\0')]))
    corpus.add(bytes([255]) + frame(0, bytes([2]) + bytes(60)))
    return [corpus]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    texts = json_from_tests()
    corpora = (protocol_seeds(out, texts) + rest_seeds(out) + eds_seeds(out) + eds_block_seeds(out) + dataplane_seeds(out) +
               peer_notification_seeds(out) + rdcam_seeds(out) + speakerphone_seeds(out) +
               link_report_seeds(out) + hid_report_parser_seeds(out) + radad_codec_seeds(out) + bg4ctl_seeds(out) + button_control_seeds(out) +
               datapump_seeds(out) + simpleusb_seeds(out))
    dictionary(out, texts)
    for corpus in corpora:
        print('seeds: %-30s %d' % (os.path.basename(corpus.folder), corpus.count))
    return 0


if __name__ == '__main__':
    sys.exit(main())
