"""The calendar service as its client sees it: handshake, keys, routes, ports, one instance,
the end with the client, who may connect, and the log file."""

import os
import re
import socket
import subprocess
import sys
import time
import unittest

from diaryfeed_peer import (LINE, PORTS, SEED, Folders, Service, key_of_seed, listening, post, proof, request,
                            until)


def hold(port, kind):
    s = socket.socket(socket.AF_INET, kind)
    s.bind(('127.0.0.1', port))
    return s


class DiaryfeedHttp(unittest.TestCase):
    def setUp(self):
        self.folders = Folders()
        self.services = []

    def tearDown(self):
        for service in self.services:
            service.quit()
        self.folders.cleanup()

    def start(self, **kwargs):
        kwargs.setdefault('client_pid', os.getpid())
        service = Service(self.folders, **kwargs)
        self.services.append(service)
        return service

    def test_handshake_keys_and_routes(self):
        service = self.start()
        port = service.wait_port()
        self.assertEqual(port, 49200)

        # Keyed routes refuse before any handshake, and with a key this service never gave.
        for key in ('', key_of_seed('Earlier-Seed-16c')):
            for route in ('/calendar', '/dbCount', '/setattrs', '/quit', '/stop', '/justQuit'):
                self.assertEqual(post(port, route, 'clientkey=' + key), (200, {'status': 'error'}), route)

        # The two stages, checked with hashlib: S1, S2 and the key exactly.
        status, first = post(port, '/init', 'stage=syn&secret=' + SEED)
        s1 = proof(SEED, 'servicesynack')
        self.assertEqual((status, first), (200, {'secret': s1, 'stage': 'synack', 'status': 'ok'}))
        c = proof(s1, 'clientack')
        status, second = post(port, '/init', 'stage=ack&secret=' + c)
        s2 = proof(c, 'servicegenapikey')
        self.assertEqual((status, second), (200, {'secret': s2, 'stage': 'synack', 'status': 'ok'}))
        service.key = proof(s2, 'ok')
        self.assertEqual(service.keyed('/dbCount'), (200, {'dbcount': '0', 'status': 'ok'}))
        self.assertEqual(service.keyed('/calendar'), (200, {}))
        self.assertEqual(post(port, '/version'), (200, {'version': '1.7.1'}))
        self.assertEqual(post(port, '/init', 'stage=ack&secret=' + c.upper()), (200, {'stage': 'synack', 'status': 'error'}))

        self.assertEqual(request(port, 'GET', '/calendar')[0], 405)
        self.assertEqual(post(port, '/calendars')[0], 404)

        # Only 127.0.0.1 and the one port are listened on.
        listeners = subprocess.run(['ss', '-Hltn'], capture_output=True, text=True, check=True).stdout.split('\n')
        local = sorted(line.split()[3] for line in listeners if line.strip())
        self.assertEqual(local, ['127.0.0.1:49200'])

        self.assertEqual(service.keyed('/quit'), (200, {'status': 'ok'}))
        self.assertEqual(service.wait_exit(), 0)

    def test_ports_taken_by_tcp_or_udp_are_skipped(self):
        held = [hold(49200, socket.SOCK_STREAM), hold(50136, socket.SOCK_DGRAM)]
        service = self.start()
        self.assertTrue(until(lambda: listening(51289)), self.folders.log_text())
        self.assertEqual(service.find(), 51289)  # the client's walk reaches it at the third port
        for s in held:
            s.close()

    def test_all_ports_taken_ends_at_once(self):
        held = [hold(port, socket.SOCK_STREAM) for port in PORTS]
        started = time.monotonic()
        service = self.start()
        self.assertEqual(service.wait_exit(10), 0)
        self.assertLess(time.monotonic() - started, 5, 'ends right after start-up')
        self.assertIn('[CalendarServiceApp::exec] Calendar service init failed', self.folders.log_text())
        for s in held:
            s.close()

    def test_second_instance_ends_with_zero(self):
        first = self.start()
        first.wait_port()
        self.assertTrue(first.handshake())
        second = self.start()
        self.assertEqual(second.wait_exit(), 0)
        self.assertIn('[Diaryfeed] Existing instance found', self.folders.log_text())
        self.assertIsNone(first.process.poll(), 'the first instance runs on')

    def test_ends_with_its_client(self):
        client = subprocess.Popen(['sleep', '3'])
        service = self.start(client_pid=client.pid)
        self.assertTrue(service.wait_port())
        client.wait()
        ended = time.monotonic()
        self.assertEqual(service.wait_exit(10), 0)
        self.assertLess(time.monotonic() - ended, 3, 'about a second after its client')
        log = self.folders.log_text()
        self.assertIn('[CalendarServiceApp::monitorThreadImpl] Unable to detect client handle, exiting...', log)

    def test_only_the_client_process_is_served(self):
        service = self.start()
        port = service.wait_port()
        script = ('import socket,sys\n'
                  's=socket.create_connection(("127.0.0.1",int(sys.argv[1])))\n'
                  's.sendall(b"POST /version HTTP/1.1\\r\\nContent-Length: 0\\r\\n\\r\\n")\n'
                  'data=b""\n'
                  'while True:\n'
                  '  b=s.recv(4096)\n'
                  '  if not b: break\n'
                  '  data+=b\n'
                  'print(len(data))\n')
        other = subprocess.run([sys.executable, '-c', script, str(port)], capture_output=True, text=True, timeout=30)
        self.assertEqual(other.stdout.strip(), '0', 'another process gets no byte')
        self.assertEqual(post(port, '/version'), (200, {'version': '1.7.1'}), 'the client itself is served')

    def test_log_lines_and_no_secrets(self):
        service = self.start()
        service.wait_port()
        s1 = proof(SEED, 'servicesynack')
        secrets = [SEED, s1, proof(s1, 'clientack'), proof(proof(s1, 'clientack'), 'servicegenapikey')]
        self.assertTrue(service.handshake())
        secrets.append(service.key)
        service.keyed('/setattrs', 'multiacc=true')
        service.keyed('/calendar')
        post(service.port, '/init', 'stage=syn&secret=WrongSeed-123456')
        self.assertEqual(service.quit(), 0)
        log = self.folders.log_text()
        lines = log.splitlines()
        self.assertGreater(len(lines), 10)
        for line in lines:
            self.assertRegex(line, LINE)
        for secret in secrets + ['WrongSeed-123456', 'clientkey']:
            self.assertNotIn(secret, log)

    def test_rotation_only_above_the_maximum(self):
        os.makedirs(os.path.dirname(self.folders.log))
        with open(self.folders.log, 'w') as f:
            f.write('x' * 5119999 + '\n')  # exactly 5,120,000 bytes: not rotated yet
        service = self.start()
        service.wait_port()
        self.assertEqual(service.quit(), 0)
        backup = os.path.join(os.path.dirname(self.folders.log), 'calendar_1.log')
        with open(backup) as f:
            kept = f.read().splitlines()
        self.assertEqual(kept[0], 'x' * 5119999)
        # The file of exactly the maximum took the run's first line; the second line rotated it.
        self.assertRegex(kept[1], LINE + re.escape('[Diaryfeed] Starts') + '$')
        self.assertEqual(kept[-2:], ['Status:\t------------------------------------------------',
                                     'Status:\tMaximum file size reached (5000 kB).'])
        current = self.folders.log_text().splitlines()
        self.assertEqual(current[0], '====== Start of New Log ======')
        self.assertRegex(current[1], LINE + re.escape('[Diaryfeed] Version: 1.7.1') + '$')
        self.assertFalse(os.path.exists(os.path.join(os.path.dirname(self.folders.log), 'calendar_2.log')))


if __name__ == '__main__':
    unittest.main()
