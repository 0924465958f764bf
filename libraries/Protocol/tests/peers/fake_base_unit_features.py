#!/usr/bin/python3
"""A fake Base Unit for the compositor, resource and whiteboard modules (loopback only).

Listens on 127.0.0.1 port 0 and prints "PORT <n>". For one client it runs "null" authentication and
accepts "protocol.connect" at 1.12, then checks the exact shapes the client sends and answers:

  client  resource.resourcesNotification   {"maxSizeTotal":99999999,"maxSizeSegment":10000,"supportedMimeTypes":["any"]}
  peer    compositor.receiverNotification
  client  compositor.senderNotification    without params (no sources), then with one source
  client  compositor.setupSource -> {width,height,horPadding,verPadding}
  client  compositor.shareSource -> {"sharedSourceID":"S1","sourceState":"sharing"}
  client  compositor.thumbnailNotification with a 1000-byte attachment
  peer    compositor.sourceStateNotification, whiteboard.fileAvailableNotification
  client  whiteboard.startSendingFile {"fileID":"F1"} -> {"resourceID":"R1"}
  peer    resource.addResource x3 (10000/10000/5000 bytes), each after the previous "OK"
  client  compositor.unshareSource {"sharedSourceID":"S1"} -> "OK"
  peer    a compositor request with params as an array: answered once with an error

Every message must carry "jsonrpc":"2.0", no duplicate keys, and the keys and JSON types listed.
Prints "SHA256 <hex>" of the pushed file, then "OK" and exits 0, or "FAIL <reason>" and exits 1.
"""
import hashlib
import random
import socket
import sys

from peerwire import Fail, read_framed, send


def read_message(conn):
    """The next JSON message and its attachment; keep-alives are skipped."""
    message, attachment, blen = read_framed(conn)
    if len(attachment) != blen:
        raise Fail('attachment of %d bytes, header says %d' % (len(attachment), blen))
    return message, attachment


def expect(conn, method, request, attachment_size=0):
    message, attachment = read_message(conn)
    if message.get('method') != method:
        raise Fail('expected %s, got %r' % (method, message))
    if request != ('id' in message):
        raise Fail('%s: id present=%s' % (method, 'id' in message))
    if len(attachment) != attachment_size:
        raise Fail('%s: attachment of %d bytes' % (method, len(attachment)))
    return message


def expect_shape(message, types):
    """The params hold exactly these keys with these JSON types."""
    params = message.get('params')
    if not isinstance(params, dict):
        raise Fail('%s params %r' % (message.get('method'), params))
    if sorted(params) != sorted(types):
        raise Fail('%s keys %r, expected %r' % (message.get('method'), sorted(params), sorted(types)))
    for key, kind in types.items():
        value = params[key]
        ok = isinstance(value, kind) and not (kind is int and isinstance(value, bool))
        if not ok:
            raise Fail('%s: %s is %r' % (message.get('method'), key, value))
    return params


def expect_answer(conn, request_id):
    message, _ = read_message(conn)
    if message.get('id') != request_id or ('result' in message) == ('error' in message):
        raise Fail('answer for %r expected, got %r' % (request_id, message))
    return message


def run(conn):
    negotiation = expect(conn, 'authentication.authenticationNegotiation', True)
    send(conn, {'id': negotiation['id'], 'result': {'boxType': 'null'}})
    verify = expect(conn, 'authentication.authenticationVerify', True)
    send(conn, {'id': verify['id'], 'result': {'type': 'DONE'}})
    connect = expect(conn, 'protocol.connect', True)
    send(conn, {'id': connect['id'], 'result': {'sessionID': 'SID-3', 'supportedProtocols': ['1.12']}})

    caps = expect(conn, 'resource.resourcesNotification', False)
    params = expect_shape(caps, {'maxSizeTotal': int, 'maxSizeSegment': int, 'supportedMimeTypes': list})
    if params != {'maxSizeTotal': 99999999, 'maxSizeSegment': 10000, 'supportedMimeTypes': ['any']}:
        raise Fail('capability %r' % params)

    send(conn, {'method': 'compositor.receiverNotification', 'params': {
        'canPlayAudio': False, 'canProvideContentView': True, 'canReplaceSource': True, 'canRotateSource': False,
        'maximumFPS': 30, 'mediaPort': 6545, 'sourceTypes': ['audio/video', 'slideShow'],
        'layoutOptions': ['auto', 'full'], 'transitions': ['auto'],
        'encryptionTypes': [{'type': 'NULL'}, {'type': 'SALSA20', 'encryptionKey': 'a2V5LWtleS1rZXk=',
                                               'authenticationKey': 'bWFjLW1hYy1tYWM='}],
        'audioFormats': ['None'], 'acceptsMultipleStreams': False}})

    empty = expect(conn, 'compositor.senderNotification', False)
    if 'params' in empty:
        raise Fail('empty sender notification carries params: %r' % empty)
    listed = expect(conn, 'compositor.senderNotification', False)
    params = expect_shape(listed, {'sources': list})
    if len(params['sources']) != 1:
        raise Fail('sources %r' % params['sources'])
    expect_shape({'method': 'source', 'params': params['sources'][0]}, {
        'id': str, 'name': str, 'primary': bool, 'interactive': bool, 'type': str, 'horResolution': int,
        'verResolution': int, 'streamContentType': str})

    setup = expect(conn, 'compositor.setupSource', True)
    expect_shape(setup, {'sourceID': str, 'encryptionType': str, 'horPadding': int, 'verPadding': int,
                         'height': int, 'width': int})
    if setup['params']['encryptionType'] != 'SALSA20':
        raise Fail('encryption %r' % setup['params'])
    send(conn, {'id': setup['id'], 'result': {'width': 1280, 'height': 720, 'horPadding': 0, 'verPadding': 0}})

    share = expect(conn, 'compositor.shareSource', True)
    params = expect_shape(share, {'sourceID': str, 'layoutOption': str})
    if params != {'sourceID': 'screen', 'layoutOption': 'full'}:
        raise Fail('share %r' % params)
    send(conn, {'id': share['id'], 'result': {'sharedSourceID': 'S1', 'sourceState': 'sharing'}})

    thumbnail = expect(conn, 'compositor.thumbnailNotification', False, attachment_size=1000)
    expect_shape(thumbnail, {'sourceID': str, 'horResolution': int, 'verResolution': int, 'mimeType': str})

    send(conn, {'method': 'compositor.sourceStateNotification',
                'params': {'sourceID': 'screen', 'sourceState': 'visible'}})
    send(conn, {'method': 'whiteboard.fileAvailableNotification',
                'params': {'fileID': 'F1', 'fileTitle': 'Board', 'fileDescription': 'Room 4'}})
    ask = expect(conn, 'whiteboard.startSendingFile', True)
    if expect_shape(ask, {'fileID': str}) != {'fileID': 'F1'}:
        raise Fail('startSendingFile %r' % ask)
    send(conn, {'id': ask['id'], 'result': {'resourceID': 'R1'}})

    rng = random.Random(1863)
    data = bytes(rng.getrandbits(8) for _ in range(25000))
    for number, offset in enumerate(range(0, len(data), 10000), start=1):
        request_id = 500 + number
        send(conn, {'id': request_id, 'method': 'resource.addResource', 'params': {
            'resourceID': 'R1', 'description': 'whiteboard', 'mimeType': 'image/png', 'totalSize': len(data),
            'nrOfSegments': 3, 'segment': number}}, data[offset:offset + 10000])
        answer = expect_answer(conn, request_id)
        if answer.get('result') != 'OK':
            raise Fail('segment %d answered %r' % (number, answer))

    unshare = expect(conn, 'compositor.unshareSource', True)
    if expect_shape(unshare, {'sharedSourceID': str}) != {'sharedSourceID': 'S1'}:
        raise Fail('unshare %r' % unshare)
    send(conn, {'id': unshare['id'], 'result': 'OK'})

    send(conn, {'id': 900, 'method': 'compositor.requestSource', 'params': ['screen']})
    answer = expect_answer(conn, 900)
    if 'error' not in answer or not isinstance(answer['error'].get('code'), int):
        raise Fail('malformed request answered %r' % answer)
    send(conn, {'id': 901, 'method': 'compositor.requestSource', 'params': {'sourceID': 'screen'}})
    expect_answer(conn, 901)  # the next request is handled (answered by the client's listener)
    return hashlib.sha256(data).hexdigest()


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(('127.0.0.1', 0))
    server.listen(1)
    print('PORT %d' % server.getsockname()[1], flush=True)
    server.settimeout(20)
    conn, _ = server.accept()
    conn.settimeout(20)
    try:
        digest = run(conn)
    except (Fail, ValueError, socket.timeout) as failure:
        print('FAIL %s' % failure)
        return 1
    finally:
        conn.close()
    print('SHA256 %s' % digest)
    print('OK')
    return 0


if __name__ == '__main__':
    sys.exit(main())
