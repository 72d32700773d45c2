"""Signal building blocks for the rendered clips: oscillators, noise, filters, envelopes,
loudness (ITU-R BS.1770 K-weighted, gated), the 2:1 decimation to the clip rate and the
WAV writer. Everything is a float numpy array at RATE; nothing reads the clock or the
global random state, so a clip is a function of its seed alone.
"""
import math
import struct

import numpy as np

RATE = 44100  # working rate
CLIP_RATE = 22050  # committed clips: mono, 16 bit


def samples(seconds):
    return int(round(seconds * RATE))


def times(n):
    return np.arange(n) / RATE


def curve(points, n):
    """A control curve through (seconds, value) points, linear between them."""
    ts, vs = zip(*points)
    return np.interp(times(n), ts, vs)


def phase(freq):
    """Running phase (radians) of an oscillator following the per-sample `freq` (Hz)."""
    return 2 * math.pi * np.cumsum(freq) / RATE


def env(n, attack, decay, hold=0.0):
    """Linear attack, optional hold, then an exponential decay with time constant `decay`."""
    t = times(n)
    a = np.clip(t / attack, 0, 1) if attack > 0 else np.ones(n)
    d = np.exp(-np.maximum(t - attack - hold, 0) / decay)
    return a * d


def fade(x, fade_in=0.0, fade_out=0.005):
    """Short raised-cosine ends so that no clip starts or stops on a step."""
    x = x.copy()
    for seconds, sl in ((fade_in, slice(None)), (fade_out, slice(None, None, -1))):
        m = min(samples(seconds), len(x))
        if m:
            ramp = 0.5 - 0.5 * np.cos(np.linspace(0, math.pi, m))
            x[sl][:m] *= ramp
    return x


def noise(rng, n):
    return rng.uniform(-1, 1, n)


def shaped_noise(rng, n, shape):
    """Noise whose spectrum is |shape(freqs)|, built in the frequency domain: the result
    repeats after n samples without a seam, which is what a loop needs."""
    freqs = np.fft.rfftfreq(n, 1 / RATE)
    spectrum = shape(freqs) * np.exp(2j * math.pi * rng.random(len(freqs)))
    spectrum[0] = 0
    x = np.fft.irfft(spectrum, n)
    return x / (np.max(np.abs(x)) + 1e-12)


def band(freqs, centre, width):
    """A smooth bump around `centre` (Hz), `width` wide (a Lorentzian)."""
    return 1 / (1 + ((freqs - centre) / (width / 2)) ** 2)


def svf(x, cutoff, q=0.707, mode="low"):
    """State-variable filter (trapezoidal, stable at any setting); `cutoff` may be a
    per-sample array, for sweeps. mode: low, band or high."""
    n = len(x)
    cutoff = np.clip(np.broadcast_to(cutoff, (n,)), 10, RATE * 0.45)
    g = np.tan(math.pi * cutoff / RATE)
    k = 1 / q
    a1 = 1 / (1 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    out = np.empty(n)
    ic1 = ic2 = 0.0
    xs, a1s, a2s, a3s = x.tolist(), a1.tolist(), a2.tolist(), a3.tolist()
    for i in range(n):
        v3 = xs[i] - ic2
        v1 = a1s[i] * ic1 + a2s[i] * v3
        v2 = ic2 + a2s[i] * ic1 + a3s[i] * v3
        ic1 = 2 * v1 - ic1
        ic2 = 2 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1
        else:
            out[i] = xs[i] - k * v1 - v2
    return out


def biquad(x, b, a):
    """Direct form I with fixed coefficients (a[0] == 1)."""
    out = np.empty(len(x))
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2 = b
    _, a1, a2 = a
    for i, v in enumerate(x.tolist()):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def grains(rng, n, rate, length, centre, spread, decay=0.002):
    """Many tiny clicks at random times (`rate` per second): crackle, gravel, twigs."""
    out = np.zeros(n)
    count = rng.poisson(rate * n / RATE)
    g = samples(length)
    shape = np.exp(-times(g) / decay)
    for _ in range(count):
        at = rng.integers(0, max(1, n - g))
        f = centre * math.exp(rng.normal(0, spread))
        click = np.sin(2 * math.pi * f * times(g) + rng.random() * 6.3) * shape
        out[at:at + g] += click * rng.uniform(0.3, 1.0)
    return out


def place(out, x, at, gain=1.0):
    """Adds `x` into `out` starting at `at` seconds (cut at the end of `out`)."""
    i = samples(at)
    m = min(len(x), len(out) - i)
    if m > 0:
        out[i:i + m] += gain * x[:m]
    return out


def concat(*parts):
    return np.concatenate(parts)


def silence(seconds):
    return np.zeros(samples(seconds))


# Vowel formants for small voices (frequency, bandwidth, gain), children's range.
VOWELS = {
    "a": ((1000, 130, 1.0), (1700, 150, 0.5), (3300, 250, 0.25)),
    "o": ((650, 110, 1.0), (1100, 130, 0.45), (3200, 250, 0.12)),
    "u": ((420, 90, 1.0), (1000, 120, 0.25), (3000, 250, 0.08)),
    "e": ((620, 100, 1.0), (2400, 180, 0.45), (3400, 260, 0.2)),
    "i": ((400, 80, 1.0), (2900, 200, 0.4), (3700, 280, 0.2)),
    "m": ((300, 80, 1.0), (1300, 200, 0.06), (2600, 300, 0.02)),
}


def formant_voice(f0, vowel_points, n, scale=1.0, tilt=1.2):
    """A voiced sound by additive synthesis: harmonics of the per-sample `f0`, each weighted
    by a glottal tilt and by the vowel's formants at its own frequency. `vowel_points` are
    (seconds, vowel); the formants glide between them. `scale` shifts every formant (a big
    voice < 1 < a small one)."""
    t = times(n)
    ts = [p[0] for p in vowel_points]
    formants = []
    for k in range(3):
        fs = [VOWELS[v][k][0] * scale for _, v in vowel_points]
        bs = [VOWELS[v][k][1] * scale for _, v in vowel_points]
        gs = [VOWELS[v][k][2] for _, v in vowel_points]
        formants.append((np.interp(t, ts, fs), np.interp(t, ts, bs), np.interp(t, ts, gs)))
    base = phase(f0)
    out = np.zeros(n)
    for h in range(1, 60):
        fh = f0 * h
        if np.min(fh) > RATE * 0.45:
            break
        weight = sum(g / (1 + ((fh - f) / (b / 2)) ** 2) for f, b, g in formants)
        weight = weight * (fh < RATE * 0.45) / h ** (tilt * 0.5)
        out += weight * np.sin(h * base)
    return out / (np.max(np.abs(out)) + 1e-12)


# K-weighting, as the loudness standard gives it, designed for the working rate.
def _k_weighting():
    fc, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    a_ = 10 ** (gain / 40)
    w = 2 * math.pi * fc / RATE
    alpha = math.sin(w) / (2 * q)
    c = math.cos(w)
    sa = 2 * math.sqrt(a_) * alpha
    shelf_b = (a_ * ((a_ + 1) + (a_ - 1) * c + sa), -2 * a_ * ((a_ - 1) + (a_ + 1) * c),
               a_ * ((a_ + 1) + (a_ - 1) * c - sa))
    shelf_a = ((a_ + 1) - (a_ - 1) * c + sa, 2 * ((a_ - 1) - (a_ + 1) * c), (a_ + 1) - (a_ - 1) * c - sa)
    fc, q = 38.13547087602444, 0.5003270373238773
    w = 2 * math.pi * fc / RATE
    alpha = math.sin(w) / (2 * q)
    c = math.cos(w)
    hp_b = ((1 + c) / 2, -(1 + c), (1 + c) / 2)
    hp_a = (1 + alpha, -2 * c, 1 - alpha)
    norm = lambda b, a: (tuple(v / a[0] for v in b), tuple(v / a[0] for v in a))
    return norm(shelf_b, shelf_a), norm(hp_b, hp_a)


def loudness(x, rate=RATE):
    """Integrated loudness in LUFS (gated, 400 ms blocks with 75% overlap; a clip shorter
    than a block is one block). `x` must be at `rate` == RATE."""
    assert rate == RATE
    (b1, a1), (b2, a2) = _k_weighting()
    y = biquad(biquad(x, b1, a1), b2, a2) ** 2
    block, step = samples(0.4), samples(0.1)
    if len(y) <= block:
        powers = np.array([np.mean(y)])
    else:
        starts = range(0, len(y) - block + 1, step)
        c = np.concatenate(([0.0], np.cumsum(y)))
        powers = np.array([(c[s + block] - c[s]) / block for s in starts])
    lufs = lambda p: -0.691 + 10 * np.log10(np.maximum(p, 1e-20))
    kept = powers[lufs(powers) > -70]
    if len(kept) == 0:
        return -70.0
    kept = kept[lufs(kept) > lufs(np.mean(kept)) - 10]
    return float(lufs(np.mean(kept)))


def decimate(x, loop=False):
    """RATE -> CLIP_RATE through a windowed-sinc low-pass (cut at 10 kHz). A loop is filtered
    circularly, so that its seam stays clean."""
    taps = 127
    m = np.arange(taps) - taps // 2
    cutoff = 10000 / RATE
    h = 2 * cutoff * np.sinc(2 * cutoff * m) * np.blackman(taps)
    h /= np.sum(h)
    half = taps // 2
    padded = np.concatenate((x[-half:], x, x[:half])) if loop else np.pad(x, half)
    y = np.convolve(padded, h, mode="valid")
    return y[::2]


def to_pcm16(x):
    return np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")


def write_wav(path, pcm, info):
    """Mono 16-bit WAV at CLIP_RATE with a LIST/INFO chunk: `info` maps four-letter INFO
    ids (ISFT: the software, ICMT: a comment) to text."""
    data = pcm.tobytes()
    items = b""
    for key, text in info.items():
        body = text.encode() + b"\0"
        if len(body) % 2:
            body += b"\0"
        items += key.encode() + struct.pack("<I", len(body)) + body
    listing = b"LIST" + struct.pack("<I", 4 + len(items)) + b"INFO" + items
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, 1, CLIP_RATE, CLIP_RATE * 2, 2, 16)
    body = b"WAVE" + fmt + listing + b"data" + struct.pack("<I", len(data)) + data
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def read_float_wav(path):
    """The float or 16-bit PCM WAV that FluidSynth writes, as a mono array at its rate."""
    with open(path, "rb") as f:
        b = f.read()
    at, fmt, data = 12, None, None
    while at + 8 <= len(b):
        cid, size = b[at:at + 4], struct.unpack("<I", b[at + 4:at + 8])[0]
        if cid == b"fmt ":
            fmt = struct.unpack("<HHIIHH", b[at + 8:at + 24])
        elif cid == b"data":
            data = b[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    tag, channels, rate, _, _, bits = fmt
    kind = "<f4" if tag == 3 else "<i2"
    x = np.frombuffer(data, dtype=kind).astype(float)
    if tag != 3:
        x /= 32768
    x = x.reshape(-1, channels).mean(axis=1)
    return x, rate
