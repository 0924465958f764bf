"""The ultrasound helper's service in python3-grpcio, in place of the helper program: a generic
handler over the messages that `protoc --python_out` made from the schema (their folder in
SONICHANDOFF_PY_MODULES). Streams the payloads of SONICHANDOFF_PAYLOADS (one hex line each, the
line's index as timestamp) on every startListening, records what it was asked in
SONICHANDOFF_JOURNAL, and ends after quit. Usage: sonichandoff_server.py -p <port>
"""

import os
import sys
import threading
from concurrent import futures

sys.path.insert(0, os.environ['SONICHANDOFF_PY_MODULES'])

import grpc  # noqa: E402
from google.protobuf import empty_pb2  # noqa: E402

import sonichandoff_pb2 as pb  # noqa: E402

JOURNAL = os.environ['SONICHANDOFF_JOURNAL']
with open(os.environ['SONICHANDOFF_PAYLOADS']) as f:
    PAYLOADS = [bytes.fromhex(line) for line in f.read().split('\n')[:-1]]

stopped = threading.Event()
ended = threading.Event()
lock = threading.Lock()


def journal(line):
    with lock, open(JOURNAL, 'a') as f:
        f.write(line + '\n')


def start_listening(request, context):
    journal('startListening ' + pb.Mode.EnumMode.Name(request.mode))
    stopped.clear()
    for index, payload in enumerate(PAYLOADS):
        yield pb.UltrasoundMsg(timestamp=index, message=payload)
    while context.is_active() and not stopped.wait(0.05):
        pass


def stop_listening(request, context):
    journal('stopListening')
    stopped.set()
    return empty_pb2.Empty()


def get_current_time(request, context):
    return pb.CurrentTime(timestamp=77)


def get_history(request, context):
    journal('getHistory %d' % request.duration)
    return pb.History(ultrasoundMsg=[pb.UltrasoundMsg(timestamp=1, message=PAYLOADS[0])])


def get_version(request, context):
    return pb.Version(version='python-1')


def quit_helper(request, context):
    journal('quit')
    ended.set()
    return empty_pb2.Empty()


def unary(function, request_type, reply_type):
    return grpc.unary_unary_rpc_method_handler(function, request_deserializer=request_type.FromString,
                                               response_serializer=reply_type.SerializeToString)


def main():
    port = int(sys.argv[sys.argv.index('-p') + 1])
    handler = grpc.method_handlers_generic_handler('ultrasound.SonicHandoff', {
        'startListening': grpc.unary_stream_rpc_method_handler(
            start_listening, request_deserializer=pb.Mode.FromString,
            response_serializer=pb.UltrasoundMsg.SerializeToString),
        'stopListening': unary(stop_listening, empty_pb2.Empty, empty_pb2.Empty),
        'getCurrentTime': unary(get_current_time, empty_pb2.Empty, pb.CurrentTime),
        'getHistory': unary(get_history, pb.Duration, pb.History),
        'getVersion': unary(get_version, empty_pb2.Empty, pb.Version),
        'quit': unary(quit_helper, empty_pb2.Empty, empty_pb2.Empty),
    })
    server = grpc.server(futures.ThreadPoolExecutor(max_workers=4))
    server.add_generic_rpc_handlers((handler,))
    server.add_insecure_port('127.0.0.1:%d' % port)
    server.start()
    journal('listening port=%d' % port)
    ended.wait()
    stopped.set()
    server.stop(0.5).wait()
    journal('exit')


if __name__ == '__main__':
    main()
