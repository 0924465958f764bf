"""A stand-in of the calendar service for the calendar client's tests, in python3's standard library.

Started by the client itself in place of the service (through a small script that runs
`exec -a diaryfeed64 python3 fake_diaryfeed.py "$@"`), or by a test directly. Its settings come
from the JSON file named by FAKE_DIARYFEED_CONFIG, read again for every request so that a test can
change them while it runs:
  port       where to listen on 127.0.0.1 (0: any free port, written to the journal)
  behaviour  the handshake: "good", "empty_secret", "no_secret", "stage_ack", "stage_syn",
             "wrong_p1", "wrong_p2", "not_json"; "silent" listens nowhere
  calendar   the body of every "/calendar" answer (default: no meeting)
  calendarDelayMs  how long "/calendar" waits before it answers
  dbCount    the body of every "/dbCount" answer
  journal    file that receives one JSON line per event: the start (arguments, process id, the seed
             variable), every request (method, path, query, body, Content-Type, what was wrong with
             its form) and the key each good handshake gave
The handshake is the service's: the seed is DIARYFEED_HANDSHAKE_SEED, else the shared default.
"""

import json
import os
import socket
import sys

CONFIG = os.environ['FAKE_DIARYFEED_CONFIG']


def config():
    with open(CONFIG) as f:
        return json.load(f)


def journal(entry):
    with open(config()['journal'], 'a') as f:
        f.write(json.dumps(entry) + '\n')


# Listen first, before the heavier imports: a client may knock as soon as the process runs.
settings = config()
listener = None
if settings.get('behaviour') != 'silent':
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(('127.0.0.1', settings.get('port', 0)))
    listener.listen(16)
journal({'event': 'start', 'argv': sys.argv[1:], 'pid': os.getpid(),
         'seed': os.environ.get('DIARYFEED_HANDSHAKE_SEED'),
         'port': listener.getsockname()[1] if listener else None})
if listener is None:
    import time
    while True:
        time.sleep(60)

import hashlib  # noqa: E402
import http.server  # noqa: E402
import threading  # noqa: E402
import time  # noqa: E402
import urllib.parse  # noqa: E402

SEED = os.environ.get('DIARYFEED_HANDSHAKE_SEED') or 'Velto-Diaryfeed1'
KEYED = {'/calendar', '/dbCount', '/setattrs', '/quit'}


def proof(value, label):
    return hashlib.sha256((value + label).encode('ascii')).hexdigest()


class State:
    first = None
    key = None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def answer(self, body, status=200):
        data = body.encode('utf-8') if isinstance(body, str) else json.dumps(body).encode('utf-8')
        self.send_response(status)
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        self.handle_any('GET')

    def do_PUT(self):
        self.handle_any('PUT')

    def do_POST(self):
        self.handle_any('POST')

    def handle_any(self, method):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length).decode('latin-1') if length else ''
        wrong = []
        if method != 'POST':
            wrong.append('method ' + method)
        if self.headers.get('Content-Type') != 'application/x-www-form-urlencoded':
            wrong.append('content type %r' % self.headers.get('Content-Type'))
        if body:
            wrong.append('body %r' % body)
        if url.path == '/init' and not ('stage' in query and 'secret' in query):
            wrong.append('handshake fields not in the query')
        if url.path in KEYED and 'clientkey' not in query:
            wrong.append('key not in the query')
        journal({'method': method, 'path': url.path, 'query': query, 'body': body,
                 'contentType': self.headers.get('Content-Type'), 'wrong': wrong})
        settings = config()
        if url.path == '/init':
            self.answer(self.handshake(settings.get('behaviour', 'good'), query))
        elif url.path == '/calendar':
            time.sleep(settings.get('calendarDelayMs', 0) / 1000.0)
            if query.get('clientkey') != State.key:
                self.answer({'status': 'error'})
            else:
                self.answer(settings.get('calendar', '{"calendars": []}'))
        elif url.path == '/dbCount':
            self.answer(settings.get('dbCount', '{"status": "ok", "dbcount": "1"}'))
        elif url.path == '/version':
            self.answer({'version': '9.8.7'})
        elif url.path == '/quit':
            self.answer({'status': 'ok'})
            if query.get('clientkey') == State.key:
                journal({'event': 'quit'})
                threading.Thread(target=lambda: (time.sleep(0.1), os._exit(0))).start()
        else:
            self.answer({'status': 'ok'})

    def handshake(self, behaviour, query):
        stage, secret = query.get('stage'), query.get('secret')
        if behaviour == 'not_json':
            return 'this is not JSON'
        if stage == 'syn' and secret == SEED:
            State.first = proof(secret, 'servicesynack')
            answers = {'empty_secret': {'stage': 'synack', 'secret': '', 'status': 'ok'},
                       'no_secret': {'stage': 'synack', 'status': 'error'},
                       'stage_ack': {'stage': 'ack', 'secret': State.first, 'status': 'ok'},
                       'stage_syn': {'stage': 'syn', 'secret': State.first, 'status': 'ok'},
                       'wrong_p1': {'stage': 'synack', 'secret': proof(secret, 'servicesynack ')}}
            return answers.get(behaviour, {'stage': 'synack', 'secret': State.first, 'status': 'ok'})
        if stage == 'ack' and State.first and secret == proof(State.first, 'clientack'):
            answer = proof(secret, 'servicegenapikey')
            if behaviour == 'wrong_p2':
                return {'stage': 'synack', 'secret': proof(secret, 'servicegenapikey2'), 'status': 'ok'}
            State.key = proof(answer, 'ok')
            journal({'event': 'key', 'key': State.key})
            return {'stage': 'synack', 'secret': answer, 'status': 'ok'}
        return {'stage': 'synack', 'status': 'error'}


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


server = Server(('127.0.0.1', 0), Handler, bind_and_activate=False)
server.socket.close()
server.socket = listener
server.serve_forever()
