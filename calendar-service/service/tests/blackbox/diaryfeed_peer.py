"""The desktop client's side of the calendar service, in python3's standard library: starts a
diaryfeed program, finds it on its port list, runs the handshake with hashlib and sends keyed
requests as the client does (POST, fields in the query string, empty body). Also builds the
machine descriptions and stand-in MAPI scenarios the service reads.

Runs inside a network namespace of its own (see CMakeLists.txt): the fixed ports are safe there.
"""

import hashlib
import http.client
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

BINARY_DIR = os.environ['LUMA_BINARY_DIR']
SOURCE_DIR = os.environ['LUMA_SOURCE_DIR']
PORTS = [49200, 50136, 51289, 52007, 53231, 54088, 55660, 56789, 57426, 58342, 59564, 60838, 61153, 62215,
         63188, 64357, 65237]
SEED = 'Velto-Diaryfeed1'
LINE = r'^\[(EMER|ALRT|CRIT|ERRO|WARN|NOTI|INFO|DEUG)\] \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} '


def program(name):
    return os.path.join(BINARY_DIR, 'calendar-service', 'service', name)


def proof(value, label):
    return hashlib.sha256((value + label).encode('ascii')).hexdigest()


def key_of_seed(seed):
    s1 = proof(seed, 'servicesynack')
    return proof(proof(proof(s1, 'clientack'), 'servicegenapikey'), 'ok')


def until(condition, timeout=15.0, step=0.02):
    """Waits for condition() to hold, at most timeout seconds; its last value."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


def request(port, method, path, query='', body=b''):
    """(status, parsed JSON or raw text) of one request; (None, None) when the connection fails."""
    connection = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
    try:
        target = path + ('?' + query if query else '')
        connection.request(method, target, body=body,
                           headers={'Content-Type': 'application/x-www-form-urlencoded'})
        response = connection.getresponse()
        text = response.read().decode('utf-8')
        try:
            return response.status, json.loads(text)
        except ValueError:
            return response.status, text
    except (OSError, http.client.HTTPException):
        return None, None
    finally:
        connection.close()


def post(port, path, query='', body=b''):
    return request(port, 'POST', path, query, body)


def listening(port):
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=1):
            return True
    except OSError:
        return False


class Folders:
    """The per-user runtime and data folders of one test (the log lands in the latter)."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix='diaryfeed-')
        self.runtime = os.path.join(self.root, 'runtime')
        self.data = os.path.join(self.root, 'data')
        os.mkdir(self.runtime, 0o700)
        self.log = os.path.join(self.data, 'Velto', 'Lumaportal App', 'calendar.log')

    def log_text(self):
        try:
            with open(self.log, encoding='utf-8', errors='replace') as f:
                return f.read()
        except OSError:
            return ''

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Service:
    """One run of a diaryfeed program."""

    def __init__(self, folders, name='diaryfeed64', client_pid=None, env=None, faketime=None):
        self.folders = folders
        command = [program(name)]
        if client_pid is not None:
            command += ['-i', str(client_pid)]
        if faketime:
            command = ['faketime', faketime] + command
        environment = dict(os.environ)
        environment.update({'XDG_RUNTIME_DIR': folders.runtime, 'XDG_DATA_HOME': folders.data,
                            'FAKETIME_DONT_FAKE_MONOTONIC': '1'})
        environment.update(env or {})
        self.process = subprocess.Popen(command, env=environment)
        self.port = None
        self.key = None

    def wait_port(self, port=PORTS[0], timeout=15.0):
        if until(lambda: listening(port) or self.process.poll() is not None, timeout) and self.process.poll() is None:
            self.port = port
        return self.port

    def find(self):
        """Walks the port list as the client does: the first port whose handshake passes."""
        for port in PORTS:
            if not listening(port):
                continue
            self.port = port
            if self.handshake():
                return port
        self.port = None
        return None

    def wait_and_find(self, timeout=15.0):
        """Waits until the service answers on one of its ports (an earlier run's connections may
        still hold the first ones), found as the client finds it; that port or None."""
        until(lambda: self.find() or self.process.poll() is not None, timeout)
        return self.port

    def handshake(self, seed=SEED):
        status, first = post(self.port, '/init', 'stage=syn&secret=' + seed)
        if not isinstance(first, dict) or first.get('stage') != 'synack' or \
                first.get('secret') != proof(seed, 'servicesynack'):
            return None
        answer = proof(first['secret'], 'clientack')
        status, second = post(self.port, '/init', 'stage=ack&secret=' + answer)
        if not isinstance(second, dict) or second.get('stage') != 'synack' or \
                second.get('secret') != proof(answer, 'servicegenapikey'):
            return None
        self.key = proof(second['secret'], 'ok')
        return self.key

    def keyed(self, path, extra=''):
        return post(self.port, path, 'clientkey=' + self.key + ('&' + extra if extra else ''))

    def wait_exit(self, timeout=15.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def quit(self):
        """/quit with the key (after a handshake when none was made yet); the exit code."""
        if self.process.poll() is None and self.port and (self.key or self.handshake()):
            self.keyed('/quit')
        code = self.wait_exit()
        if code is None:
            self.process.kill()
            self.process.wait()
        return code


# Stand-in MAPI: the tags of a standard store's named properties.
TAGS = {'location': 0x8001001F, 'recur': 0x80020102, 'stateFlags': 0x80030003, 'recurring': 0x8004000B,
        'tzStruct': 0x80050102, 'tzDescription': 0x8006001F, 'tzDefinition': 0x80070102,
        'commonStart': 0x80080040, 'commonEnd': 0x80090040, 'skype': 0x800A001F}
IDS = {'location': 0x8208, 'recur': 0x8216, 'stateFlags': 0x8217, 'recurring': 0x8223, 'tzStruct': 0x8233,
       'tzDescription': 0x8234, 'tzDefinition': 0x8260, 'commonStart': 0x8516, 'commonEnd': 0x8517}
PR = {'startDate': 0x00600040, 'endDate': 0x00610040, 'subject': 0x0037001F, 'prefix': 0x003D001F,
      'sender': 0x0C1A001F, 'messageId': 0x1035001F, 'body': 0x1000001F}


def hex_tag(tag):
    return '0x%08X' % tag


def named_properties():
    named = [{'id': IDS[k], 'tag': hex_tag(TAGS[k])} for k in IDS]
    named.append({'name': 'SkypeTeamsMeetingUrl', 'tag': hex_tag(TAGS['skype'])})
    return named


def meeting(subject, start, end, location='Room 4.12', skype=None, body=None, prefix=None, state_flags=0,
            recur=None, description=None, attachments=None, message_id=None):
    props = {hex_tag(PR['messageId']): message_id or '<%s@example.com>' % subject.replace(' ', '.'),
             hex_tag(PR['subject']): subject, hex_tag(PR['sender']): 'Ann Example',
             hex_tag(TAGS['commonStart']): start, hex_tag(TAGS['commonEnd']): end,
             hex_tag(PR['startDate']): start, hex_tag(PR['endDate']): end,
             hex_tag(TAGS['recurring']): recur is not None}
    if location is not None:
        props[hex_tag(TAGS['location'])] = location
    if skype is not None:
        props[hex_tag(TAGS['skype'])] = skype
    if body is not None:
        props[hex_tag(PR['body'])] = body
    if prefix is not None:
        props[hex_tag(PR['prefix'])] = prefix
    if state_flags is not None:
        props[hex_tag(TAGS['stateFlags'])] = state_flags
    if recur is not None:
        props[hex_tag(TAGS['recur'])] = recur.hex().upper()
    if description is not None:
        props[hex_tag(TAGS['tzDescription'])] = description
    item = {'props': props}
    if attachments:
        item['attachments'] = attachments
    return item


def embedded(start, end, body):
    return {'method': 5, 'message': {'props': {hex_tag(TAGS['commonStart']): start,
                                               hex_tag(TAGS['commonEnd']): end,
                                               hex_tag(PR['body']): body}}}


class Machine:
    """A private copy of the stand-in libraries laid out as on a machine with Outlook, the
    machine description naming them, and the scenario of the store."""

    CATEGORY_3 = '{1E77DE88-BCAB-4C37-B9E5-073AF52DFD7A}'

    def __init__(self, root):
        self.root = root
        self.office = os.path.join(root, 'Office16')
        self.system = os.path.join(root, 'system32')
        os.makedirs(self.office)
        os.makedirs(self.system)
        built = os.path.join(BINARY_DIR, 'tests', 'peers', 'fakemapi')
        for folder, target, name in (('outlook', self.office, 'olmapi32.dll'), ('outlook', self.office, 'pstprx32.dll'),
                                     ('system', self.system, 'msi.dll'), ('system', self.system, 'mapi32.dll')):
            shutil.copy(os.path.join(built, folder, name), os.path.join(target, name))
        self.machine_file = os.path.join(root, 'machine.json')
        self.scenario_file = os.path.join(root, 'scenario.json')
        self.journal_file = os.path.join(root, 'journal.txt')

    def env(self, tz='UTC'):
        return {'DIARYFEED_PLATFORM': self.machine_file, 'FAKEMAPI_SCENARIO': self.scenario_file,
                'FAKEMAPI_JOURNAL': self.journal_file, 'TZ': tz}

    def describe(self, registry, installer=None, components=None):
        with open(self.machine_file, 'w') as f:
            json.dump({'registry': registry, 'systemDirectory': self.system}, f)
        self.installer = installer or {}
        self.components = components or {}

    def scenario(self, items, **failures):
        scenario = {'stores': [{'name': 'Primary', 'default': True, 'provider': 'Microsoft Exchange Message Store',
                                'named': named_properties(), 'items': items}],
                    'installer': self.installer, 'components': self.components}
        scenario.update(failures)
        with open(self.scenario_file + '.tmp', 'w') as f:
            json.dump(scenario, f)
        os.replace(self.scenario_file + '.tmp', self.scenario_file)

    def journal(self):
        try:
            with open(self.journal_file) as f:
                return f.read()
        except OSError:
            return ''


def mail_client(values):
    return {'HKEY_CLASSES_ROOT\\Outlook.Application': {},
            'HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail': {'': {'type': 'REG_SZ', 'data': 'Microsoft Outlook'}},
            'HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail\\Microsoft Outlook': values}
