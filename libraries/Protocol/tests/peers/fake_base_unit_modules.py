#!/usr/bin/python3
"""A fake Base Unit for the base namespace and the two extension modules (loopback only).

Listens on 127.0.0.1 port 0 and prints "PORT <n>". For one client it runs "null" authentication and
accepts "protocol.connect", then checks the exact shapes the client sends and answers:

  client  base.capsNotification    {"canResumeSession":false,"canShowMessages":false} (no "modules")
  peer    base.capsNotification    its own capabilities
  client  base.capsNotification    the full capabilities, roles and versions ascending
  client  base.setupModules        optional modules by number, then extensions with "version" -> "OK"
  client  lumaportal.clientNotification   exactly four string keys, no id
  client  hostflow.claimHostRole   {"allowedTakeOver":true}
  peer    lumaportal.baseUnitNotification, hostflow.hostRoleHasBeenClaimed, hostflow.hostRoleClaimLost,
          the claim reply "OK"
  peer    malformed base.showMessage and base.setupModules requests; checks each error code and text
  peer    a valid base.showMessage, answered "OK"
  peer    base.closedModulesNotification for its compositor; the client answers for its own

Then closes the connection. Prints "OK" and exits 0, or "FAIL <reason>" and exits 1.
"""
import socket
import sys

from peerwire import Fail, read_framed, send


def read_message(conn):
    """The next JSON message; keep-alives are skipped and attachments refused."""
    message, _, blen = read_framed(conn)
    if blen:
        raise Fail('unexpected attachment of %d bytes' % blen)
    return message


def expect(conn, method, request):
    message = read_message(conn)
    if message.get('method') != method:
        raise Fail('expected %s, got %r' % (method, message))
    if request != ('id' in message):
        raise Fail('%s: id present=%s' % (method, 'id' in message))
    return message


def expect_params(message, expected):
    if message.get('params') != expected:
        raise Fail('%s params %r, expected %r' % (message.get('method'), message.get('params'), expected))


def expect_answer(conn, request_id, expected):
    message = read_message(conn)
    if message.get('id') != request_id:
        raise Fail('answer for %r expected, got %r' % (request_id, message))
    got = {k: v for k, v in message.items() if k in ('result', 'error')}
    if got != expected:
        raise Fail('answer %r, expected %r' % (got, expected))


def error(code, text):
    return {'error': {'code': code, 'message': text}}


LUMAPORTAL_VERSIONS = ['1.0', '1.1', '1.2', '1.3', '1.5', '1.6']
SETUP_HEAD = 'Invalid parameter received: parameter is invalid/missing in setupModule Request,'
MISSING_MESSAGE = ('Required parameter not(/invalid) received: message parameter is invalid/missing in '
                   'showMessage Request')


def run(conn):
    negotiation = expect(conn, 'authentication.authenticationNegotiation', True)
    send(conn, {'id': negotiation['id'], 'result': {'boxType': 'null'}})
    verify = expect(conn, 'authentication.authenticationVerify', True)
    send(conn, {'id': verify['id'], 'result': {'type': 'DONE'}})
    connect = expect(conn, 'protocol.connect', True)
    send(conn, {'id': connect['id'], 'result': {'sessionID': 'SID-9', 'supportedProtocols': ['1.12']}})

    caps = expect(conn, 'base.capsNotification', False)
    expect_params(caps, {'canResumeSession': False, 'canShowMessages': False})
    send(conn, {'method': 'base.capsNotification', 'params': {
        'modules': [{'name': 'compositor', 'supportedRoleTypes': ['server']},
                    {'name': 'pointer', 'supportedRoleTypes': ['server']},
                    {'name': 'lumaportal', 'supportedRoleTypes': ['server'], 'versions': ['1.0', '1.6']},
                    {'name': 'hostflow', 'supportedRoleTypes': ['server'], 'versions': ['1.0']}],
        'canResumeSession': False, 'canShowMessages': True}})
    caps = expect(conn, 'base.capsNotification', False)
    expect_params(caps, {'modules': [
        {'name': 'compositor', 'supportedRoleTypes': ['client']},
        {'name': 'pointer', 'supportedRoleTypes': ['client', 'server']},
        {'name': 'lumaportal', 'supportedRoleTypes': ['client', 'server'], 'versions': LUMAPORTAL_VERSIONS},
        {'name': 'hostflow', 'supportedRoleTypes': ['client'], 'versions': ['1.0']}],
        'canResumeSession': False, 'canShowMessages': True})

    setup = expect(conn, 'base.setupModules', True)
    expect_params(setup, [{'name': 'compositor'}, {'name': 'pointer'},
                          {'name': 'lumaportal', 'version': '1.6'}, {'name': 'hostflow', 'version': '1.0'}])
    send(conn, {'id': setup['id'], 'result': 'OK'})

    client = expect(conn, 'lumaportal.clientNotification', False)
    params = client.get('params')
    if sorted(params) != ['buttonFirmwareVersion', 'buttonMACAddress', 'buttonModel', 'buttonSerialNumber'] or \
            not all(isinstance(v, str) for v in params.values()):
        raise Fail('client notification params %r' % params)
    expect_params(client, {'buttonSerialNumber': 'SN-7', 'buttonMACAddress': '00:1b:2c:3d:4e:5f',
                           'buttonFirmwareVersion': '', 'buttonModel': 'R9861500'})
    claim = expect(conn, 'hostflow.claimHostRole', True)
    expect_params(claim, {'allowedTakeOver': True})

    send(conn, {'method': 'lumaportal.baseUnitNotification', 'params': {
        'baseUnitVersion': '4.10', 'clientGEN2Version': '2.5', 'clientGEN3Version': '3.7', 'roomName': 'Fjord',
        'baseunitSerialNumber': '1863-0042', 'wiredIPAddress': '192.168.1.9', 'accessPointIPAddress': '',
        'clientModeIPAddress': '', 'sonicHandoffSupported': True, 'hardwareVersion': 'hw3',
        'audioAvailable': False, 'buttonFirmwareVersion': 'fw9'}})
    send(conn, {'method': 'hostflow.hostRoleHasBeenClaimed', 'params': {'allowedTakeOver': True}})
    send(conn, {'method': 'hostflow.hostRoleClaimLost'})
    send(conn, {'id': claim['id'], 'result': 'OK'})

    malformed = [
        ('base.showMessage', {'message': 5}, error(1003, MISSING_MESSAGE)),
        ('base.showMessage', {}, error(1003, MISSING_MESSAGE)),
        ('base.showMessage', {'message': 'hi', 'level': 2},
         error(1004, 'Invalid parameter received:level: reqiured type is string,')),
        ('base.showMessage', {'message': 'hi', 'title': 2},
         error(1004, 'Invalid parameter received:title :Required type is string,')),
        ('base.setupModules', {}, error(1004, SETUP_HEAD + ' :Params field should be array type,')),
        ('base.setupModules', [{'version': '1.0'}], error(1004, SETUP_HEAD + 'name :Parameter is required,')),
        ('base.setupModules', [{'name': 7}], error(1004, SETUP_HEAD + 'name :Required type is string,')),
    ]
    for number, (method, params, answer) in enumerate(malformed, start=101):
        send(conn, {'id': number, 'method': method, 'params': params})
        expect_answer(conn, number, answer)

    send(conn, {'id': 120, 'method': 'base.showMessage',
                'params': {'message': 'Room closes at six', 'title': 'Notice', 'level': 'error'}})
    expect_answer(conn, 120, {'result': 'OK'})

    send(conn, {'method': 'base.closedModulesNotification', 'params': [{'name': 'compositor', 'roles': ['server']}]})
    closed = expect(conn, 'base.closedModulesNotification', False)
    expect_params(closed, [{'name': 'compositor', 'roles': ['client']}])


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(('127.0.0.1', 0))
    server.listen(1)
    print('PORT %d' % server.getsockname()[1], flush=True)
    server.settimeout(20)
    conn, _ = server.accept()
    conn.settimeout(20)
    try:
        run(conn)
    except (Fail, ValueError, socket.timeout) as failure:
        print('FAIL %s' % failure)
        return 1
    finally:
        conn.close()
    print('OK')
    return 0


if __name__ == '__main__':
    sys.exit(main())
