#!/usr/bin/python3
"""Model of the Button clock exchange, for the clock test: reads rounds as JSON on standard input,
writes the average offset after each round, the estimate and the packed time blocks."""
import json
import struct
import sys


def stamp(seconds):
    if seconds < 0:
        return 0, 0
    s = int(seconds)
    return s, int((seconds - s) * 1e9)


def seconds(st):
    return st[0] + st[1] / 1e9


class Model:
    def __init__(self):
        self.avg = 0.0
        self.offsets = [0.0] * 4
        self.delays = [0.0] * 4
        self.pos = 0
        self.full = False
        self.base = 0
        self.rate = 0
        self.ref = 0.0

    def sample(self, t1, t2, t3, t4, t5, base, rate):
        t1, t2, t3, t4, t5 = (seconds(stamp(t)) for t in (t1, t2, t3, t4, t5))
        offset = ((t2 - t1) + (t3 - t4)) * 0.5
        delay = (t4 - t1) - (t3 - t2)
        if delay > 0.5:
            return
        self.offsets[self.pos] = offset
        self.delays[self.pos] = delay
        self.pos += 1
        if self.pos == 4:
            self.pos = 0
            self.full = True
        self.rate = rate
        if abs(offset - self.avg) > 0.3:
            self.offsets[0], self.delays[0] = offset, delay
            self.pos, self.full = 1, False
            new = offset
        else:
            n = 4 if self.full else self.pos
            if n == 1:
                m = self.offsets[0]
            else:
                slowest = 0
                for i in range(n):
                    if self.delays[i] > self.delays[slowest]:
                        slowest = i
                m = (sum(self.offsets[:n]) - self.offsets[slowest]) / (n - 1)
            new = self.avg + 0.5 * (m - self.avg)
        self.avg = new
        self.base = base
        self.ref = t5


def block(t1=0.0, t2=0.0, t3=0.0, t4=0.0, t5=0.0, base=0, rate=0, rate2=0, a=0, b=0):
    fields = []
    for t in (t1, t2, t3, t4, t5):
        fields += list(stamp(t))
    return struct.pack('<15I', *(fields + [base, rate, rate2, a, b])).hex()


def main():
    case = json.load(sys.stdin)
    model = Model()
    averages = []
    for r in case['rounds']:
        model.sample(r['t1'], r['t2'], r['t3'], r['t4'], r['t5'], r['base'], r['rate'])
        averages.append(model.avg)
    now = case['now']
    t = now + model.avg
    estimate = int((t - model.ref) * model.rate + model.base) % (1 << 32) if t > 1.0 and model.ref > 1.0 else 0
    first = case['rounds'][0]
    resp = case['responder']
    out = {
        'averages': averages,
        'estimate': estimate,
        'base': model.base,
        'initiatorBlock': block(t1=first['t1']),
        'responderBlock': block(t1=resp['t1'], t2=resp['t2'], t3=resp['t3'], t5=resp['reference'],
                                base=0, rate=model.rate, rate2=model.rate, a=resp['a'], b=resp['b']),
    }
    json.dump(out, sys.stdout)


main()
