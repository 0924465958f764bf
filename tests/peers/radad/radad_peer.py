#!/usr/bin/python3
"""An independent RaDAd ADPCM coder over Python's audioop, for bit-exact checks of the C routines.

Reads one JSON request on standard input and writes one JSON answer on standard output.

  {"op": "encode", "mode": 0|1|2, "in0": [floats], "in1": [floats] or null,
   "states": [[predictor, index], [predictor, index]]}
      -> {"payload": "<hex>", "states": [[p, i], [p, i]]}
     mode 0: in0 alone (mono); mode 1: the average of in0 and in1 (mono);
     mode 2: in0 and in1 (stereo, codes alternating byte by byte).
  {"op": "decode", "mode": 0|2|3, "payload": "<hex>"} -> {"out0": [ints], "out1": [ints]}
     the decoded predictors; mode 0 fills out0 only, mode 3 both with the same samples.

Whole packets (16-byte header, little-endian: magic BA C0, version 1, profile, 0, sequence, 0,
signed 8.8 gain, payload length):

  {"op": "encode_packet", "profile": 1|3|5, "in0": [floats], "in1": [floats], "sequence": n,
   "gain": q88, "states": [[p, i], [p, i]]} -> {"packet": "<hex>", "states": [...]}
     profile 1: 16-bit PCM, truncated, interleaved; 3: ADPCM mono of the average; 5: ADPCM stereo.
  {"op": "decode_packets", "packets": ["<hex>", ...]}
      -> {"profiles": [..], "sequences": [..], "gains": [..], "out0": [ints], "out1": [ints]}
     every packet's samples appended; PCM as stored, ADPCM as audioop decodes it; mono to both.

Signals for the engine's speaker and microphone roads:

  {"op": "sine_packets", "profile": 3|5, "frequency": hz, "amplitude": peak, "rate": 48000,
   "samples": per packet, "count": n} -> {"packets": ["<hex>", ...], "rms_dbfs": x}
     one continuous sine, the same on both channels, sequence numbers from 0.
  {"op": "analyse", "packets": [...], "skip": n, "rate": hz}
      -> {"profiles": [..], "sizes": [..], "left": {"frequency": hz, "rms_dbfs": x}, "right": {...}}
     decodes all but the first `skip` packets; frequency from the rising zero crossings.

audioop codes the IMA algorithm with the earlier sample in the high four bits and clamps the
predictor to -32768; RaDAd puts the earlier sample in the low four bits and clamps at -32767, so the
nibbles are swapped here and callers keep their vectors away from the negative end.
"""
import json
import math
import struct
import sys
import warnings

with warnings.catch_warnings():
    warnings.simplefilter('ignore', DeprecationWarning)
    import audioop


def rounded(x):
    v = math.floor(abs(x) * 32767.0 + 0.5)
    v = min(v, 32768) if x < 0 else min(v, 32767)
    return int(-v if x < 0 else v)


def truncated(x):
    v = math.trunc(x * 32767.0)
    return int(max(-32768, min(32767, v)))


def swap_nibbles(data):
    return bytes(((b & 0x0F) << 4) | (b >> 4) for b in data)


def encode_channel(samples, state):
    pcm = struct.pack('<%dh' % len(samples), *samples)
    codes, new_state = audioop.lin2adpcm(pcm, 2, tuple(state))
    return swap_nibbles(codes), list(new_state)


def trailer(state):
    return struct.pack('<hB', state[0], state[1])


def encode(request):
    mode = request['mode']
    states = request.get('states') or [[0, 0], [0, 0]]
    in0 = request['in0']
    in1 = request.get('in1')
    if mode == 0:
        codes, s0 = encode_channel([rounded(x) for x in in0], states[0])
        return {'payload': (codes + trailer(states[0])).hex(), 'states': [s0, states[1]]}
    if mode == 1:
        codes, s0 = encode_channel([truncated((a + b) * 0.5) for a, b in zip(in0, in1)], states[0])
        return {'payload': (codes + trailer(states[0])).hex(), 'states': [s0, states[1]]}
    if mode == 2:
        c0, s0 = encode_channel([rounded(x) for x in in0], states[0])
        c1, s1 = encode_channel([rounded(x) for x in in1], states[1])
        interleaved = bytes(b for pair in zip(c0, c1) for b in pair)
        return {'payload': (interleaved + trailer(states[0]) + trailer(states[1])).hex(), 'states': [s0, s1]}
    raise SystemExit('unknown mode %r' % mode)


def decode_channel(codes, state):
    pcm, _ = audioop.adpcm2lin(swap_nibbles(codes), 2, state)
    return list(struct.unpack('<%dh' % (len(pcm) // 2), pcm))


def decode(request):
    mode = request['mode']
    payload = bytes.fromhex(request['payload'])
    if mode in (0, 3):
        p, i = struct.unpack('<hB', payload[-3:])
        out = decode_channel(payload[:-3], (p, i))
        return {'out0': out, 'out1': out if mode == 3 else []}
    if mode == 2:
        codes = payload[:-6]
        s0 = struct.unpack('<hB', payload[-6:-3])
        s1 = struct.unpack('<hB', payload[-3:])
        return {'out0': decode_channel(codes[0::2], s0), 'out1': decode_channel(codes[1::2], s1)}
    raise SystemExit('unknown mode %r' % mode)


HEADER = struct.Struct('<HBBHHIhH')


def encode_packet(request):
    profile = request['profile']
    in0 = request['in0']
    in1 = request.get('in1') or in0
    states = request.get('states') or [[0, 0], [0, 0]]
    if profile == 1:
        payload = b''.join(struct.pack('<hh', truncated(a), truncated(b)) for a, b in zip(in0, in1))
    elif profile in (3, 5):
        answer = encode({'mode': 1 if profile == 3 else 2, 'in0': in0, 'in1': in1, 'states': states})
        payload = bytes.fromhex(answer['payload'])
        states = answer['states']
    else:
        raise SystemExit('unknown profile %r' % profile)
    head = HEADER.pack(0xC0BA, 1, profile, 0, request.get('sequence', 0) & 0xFFFF, 0,
                       request.get('gain', 0), len(payload))
    return {'packet': (head + payload).hex(), 'states': states}


def decode_packets(request):
    answer = {'profiles': [], 'sequences': [], 'gains': [], 'out0': [], 'out1': []}
    for text in request['packets']:
        packet = bytes.fromhex(text)
        magic, version, profile, _, sequence, _, gain, length = HEADER.unpack(packet[:16])
        if magic != 0xC0BA or version != 1 or len(packet) != 16 + length:
            raise SystemExit('bad packet')
        payload = packet[16:]
        if profile in (0, 1):
            values = struct.unpack('<%dh' % (length // 2), payload)
            out0, out1 = list(values[0::2]), list(values[1::2])
        elif profile == 4:
            out0 = list(struct.unpack('<%dh' % (length // 2), payload))
            out1 = out0
        elif profile in (3, 5):
            part = decode({'mode': 3 if profile == 3 else 2, 'payload': payload.hex()})
            out0, out1 = part['out0'], part['out1']
        else:
            raise SystemExit('unknown profile %r' % profile)
        answer['profiles'].append(profile)
        answer['sequences'].append(sequence)
        answer['gains'].append(gain)
        answer['out0'] += out0
        answer['out1'] += out1
    return answer


def sine_packets(request):
    """A sine cut into consecutive packets, the coder's states carried from packet to packet."""
    profile = request.get('profile', 5)
    rate = request.get('rate', 48000)
    samples = request.get('samples', 480)
    amplitude = request['amplitude']
    frequency = request['frequency']
    states = [[0, 0], [0, 0]]
    packets = []
    total = 0.0
    for n in range(request['count']):
        block = [amplitude * math.sin(2.0 * math.pi * frequency * (n * samples + k) / rate) for k in range(samples)]
        total += sum(x * x for x in block)
        answer = encode_packet({'profile': profile, 'in0': block, 'in1': block, 'sequence': n, 'states': states})
        states = answer['states']
        packets.append(answer['packet'])
    rms = math.sqrt(total / (samples * request['count']))
    return {'packets': packets, 'rms_dbfs': 20.0 * math.log10(rms)}


def channel_figures(values, rate):
    """Frequency from the interpolated rising zero crossings, and the RMS in dB of full scale."""
    crossings = []
    for k in range(1, len(values)):
        a, b = values[k - 1], values[k]
        if a < 0 <= b:
            crossings.append(k - 1 + (-a) / float(b - a))
    frequency = 0.0
    if len(crossings) > 1:
        frequency = (len(crossings) - 1) * rate / (crossings[-1] - crossings[0])
    rms = math.sqrt(sum(float(v) * v for v in values) / max(1, len(values))) / 32767.0
    return {'frequency': frequency, 'rms_dbfs': 20.0 * math.log10(rms) if rms > 0 else -1000.0}


def analyse(request):
    """Decodes packets and measures each channel, leaving out the first `skip` packets."""
    decoded = decode_packets({'packets': request['packets'][request.get('skip', 0):]})
    rate = request.get('rate', 48000)
    sizes = sorted(set(len(bytes.fromhex(p)) for p in request['packets']))
    return {'profiles': sorted(set(decoded['profiles'])), 'sizes': sizes,
            'left': channel_figures(decoded['out0'], rate), 'right': channel_figures(decoded['out1'], rate)}


OPS = {'sine_packets': sine_packets, 'analyse': analyse, 'encode': encode, 'decode': decode, 'encode_packet': encode_packet, 'decode_packets': decode_packets}


def main():
    request = json.load(sys.stdin)
    op = request['op']
    if op not in OPS:
        raise SystemExit('unknown op %r' % op)
    answer = OPS[op](request)
    json.dump(answer, sys.stdout)


if __name__ == '__main__':
    main()
