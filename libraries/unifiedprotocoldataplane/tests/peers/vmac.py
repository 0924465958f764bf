"""VMAC over AES-128 (64- and 128-bit tags), written from the published VMAC algorithm
(VHASH = NH, polynomial hash mod 2^127-1, final hash mod 2^64-257). Slow but plain; AES from
Debian's python3-pycryptodome. Used by the data-plane test peer to check our tags independently."""

from Cryptodome.Cipher import AES

P64 = (1 << 64) - 257
P127 = (1 << 127) - 1
M64 = (1 << 64) - 1
MPOLY = 0x1FFFFFFF1FFFFFFF
L1_BYTES = 128  # NH block: 1024 bits


class Vmac:
    def __init__(self, key, tag_bits=128):
        assert len(key) == 16 and tag_bits in (64, 128)
        self._aes = AES.new(key, AES.MODE_ECB)
        self._iters = tag_bits // 64
        # NH key: counter blocks under index 0x80, read as big-endian 64-bit words; one extra block pair
        # per further iteration (each iteration's key is shifted by 16 bytes).
        words = L1_BYTES // 8 + 2 * (self._iters - 1)
        stream = b"".join(self._block(0x80, i) for i in range((words * 8 + 15) // 16))
        self._nh_key = [int.from_bytes(stream[8 * i:8 * i + 8], "big") for i in range(words)]
        # Polynomial keys (index 0xC0), masked.
        self._poly_key = []
        for i in range(self._iters):
            b = self._block(0xC0, i)
            hi = int.from_bytes(b[:8], "big") & MPOLY
            lo = int.from_bytes(b[8:], "big") & MPOLY
            self._poly_key.append((hi << 64) | lo)
        # Final-hash keys (index 0xE0): both halves must be below p64, else take the next block.
        self._l3_key = []
        counter = 0
        for _ in range(self._iters):
            while True:
                b = self._block(0xE0, counter)
                counter += 1
                k1, k2 = int.from_bytes(b[:8], "big"), int.from_bytes(b[8:], "big")
                if k1 < P64 and k2 < P64:
                    break
            self._l3_key.append((k1, k2))

    def _block(self, index, counter):
        return self._aes.encrypt(bytes([index]) + bytes(7) + counter.to_bytes(8, "big"))

    def _nh(self, chunk, shift):
        chunk = chunk + bytes((-len(chunk)) % 16)
        k = self._nh_key
        y = 0
        for j in range(0, len(chunk) // 8, 2):
            m0 = int.from_bytes(chunk[8 * j:8 * j + 8], "little")
            m1 = int.from_bytes(chunk[8 * j + 8:8 * j + 16], "little")
            y += ((m0 + k[j + shift]) & M64) * ((m1 + k[j + 1 + shift]) & M64)
        return y & ((1 << 126) - 1)

    def _vhash(self, message, it):
        chunks = [message[i:i + L1_BYTES] for i in range(0, len(message), L1_BYTES)] or [b""]
        k = self._poly_key[it]
        y = 1
        for c in chunks:
            y = (y * k + self._nh(c, 2 * it)) % P127
        y = (y + ((len(message) * 8) % 1024 << 64)) % P127
        k1, k2 = self._l3_key[it]
        m1, m2 = divmod(y, (1 << 64) - (1 << 32))
        return (((m1 + k1) % P64) * ((m2 + k2) % P64)) % P64

    def tag(self, message, nonce):
        assert 1 <= len(nonce) <= 16
        n = bytes(16 - len(nonce)) + nonce
        if self._iters == 1:
            index = n[-1] & 1
            pad = self._aes.encrypt(n[:-1] + bytes([n[-1] & 0xFE]))
            pads = [int.from_bytes(pad[8 * index:8 * index + 8], "big")]
        else:
            pad = self._aes.encrypt(n)
            pads = [int.from_bytes(pad[:8], "big"), int.from_bytes(pad[8:], "big")]
        return b"".join(((pads[i] + self._vhash(message, i)) & M64).to_bytes(8, "big")
                        for i in range(self._iters))


# Published test vectors: key "abcdefghijklmnop", nonce "bcdefghi".
VECTORS = [
    (64, b"", "2576BE1C56D8B81B"),
    (64, b"abc", "2D376CF5B1813CE5"),
    (64, b"abc" * 16, "E8421F61D573D298"),
    (64, b"abc" * 100, "4492DF6C5CAC1BBE"),
    (128, b"", "472766C70F74ED23481D6D7DE4E80DAC"),
    (128, b"abc", "4EE815A06A1D71EDD36FC75D51188A42"),
    (128, b"abc" * 16, "09F2C80C8E1007A0C12FAE19FE4504AE"),
    (128, b"abc" * 100, "66438817154850C61D8A412164803BCB"),
]


def self_test():
    for bits, message, expected in VECTORS:
        got = Vmac(b"abcdefghijklmnop", bits).tag(message, b"bcdefghi").hex().upper()
        if got != expected:
            return "vmac-%d of %d bytes: %s, expected %s" % (bits, len(message), got, expected)
    return None


if __name__ == "__main__":
    failure = self_test()
    print(failure or "vmac vectors OK")
    raise SystemExit(1 if failure else 0)
