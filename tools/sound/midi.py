"""Standard MIDI files: the little that the scores need, read and written.

A song is a list of tracks; a track is a list of (tick, bytes) events, where bytes is a raw
channel message, or (0xFF, type, data) for a meta event. Ticks are absolute.
"""
import struct

TEMPO = 0x51
END_OF_TRACK = 0x2F
TRACK_NAME = 0x03


class Song:
    def __init__(self, division=480):
        self.division = division  # ticks per quarter note
        self.tracks = []

    def seconds_at(self, tick):
        """Seconds from the start to `tick`, following every tempo change."""
        changes = sorted((t, data) for track in self.tracks for t, data in track
                         if data[0] == 0xFF and data[1] == TEMPO)
        seconds, last_tick, tempo = 0.0, 0, 500000
        for t, data in changes:
            if t >= tick:
                break
            seconds += (t - last_tick) * tempo / 1e6 / self.division
            last_tick, tempo = t, int.from_bytes(data[2], "big")
        return seconds + (tick - last_tick) * tempo / 1e6 / self.division

    def end_tick(self):
        return max((t for track in self.tracks for t, _ in track), default=0)

    def extended(self, extra_ticks):
        """A copy whose tracks end `extra_ticks` later, so that a renderer lets notes ring."""
        copy = Song(self.division)
        end = self.end_tick() + extra_ticks
        for track in self.tracks:
            events = [e for e in track if not (e[1][0] == 0xFF and e[1][1] == END_OF_TRACK)]
            copy.tracks.append(events + [(end, (0xFF, END_OF_TRACK, b""))])
        return copy


def _var(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def _read_var(data, at):
    n = 0
    while True:
        b = data[at]
        at += 1
        n = (n << 7) | (b & 0x7F)
        if not b & 0x80:
            return n, at


def _order(data):
    """Within one tick: meta events first (the end last of all), then note-offs, then the rest."""
    if data[0] == 0xFF:
        return 3 if data[1] == END_OF_TRACK else 0
    off = data[0] & 0xF0 == 0x80 or (data[0] & 0xF0 == 0x90 and data[2] == 0)
    return 1 if off else 2


def write(song, path):
    out = struct.pack(">4sIHHH", b"MThd", 6, 1, len(song.tracks), song.division)
    for track in song.tracks:
        body, last = b"", 0
        for tick, data in sorted(track, key=lambda e: (e[0], _order(e[1]))):
            body += _var(tick - last)
            last = tick
            if data[0] == 0xFF:
                body += bytes([0xFF, data[1]]) + _var(len(data[2])) + data[2]
            else:
                body += bytes(data)
        if not body.endswith(b"\xff\x2f\x00"):
            body += b"\x00\xff\x2f\x00"
        out += struct.pack(">4sI", b"MTrk", len(body)) + body
    with open(path, "wb") as f:
        f.write(out)


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    kind, size, _, count, division = struct.unpack(">4sIHHH", data[:14])
    if kind != b"MThd" or division & 0x8000:
        raise ValueError(f"{path}: not a standard MIDI file with ticks per quarter note")
    song, at = Song(division), 8 + size
    for _ in range(count):
        kind, size = struct.unpack(">4sI", data[at:at + 8])
        at += 8
        end, track, tick, status = at + size, [], 0, 0
        while at < end:
            delta, at = _read_var(data, at)
            tick += delta
            if data[at] & 0x80:
                status = data[at]
                at += 1
            if status == 0xFF:
                meta = data[at]
                length, at = _read_var(data, at + 1)
                track.append((tick, (0xFF, meta, data[at:at + length])))
                at += length
            elif status in (0xF0, 0xF7):
                length, at = _read_var(data, at)
                at += length
            else:
                n = 1 if status & 0xF0 in (0xC0, 0xD0) else 2
                track.append((tick, bytes([status]) + data[at:at + n]))
                at += n
        if kind == b"MTrk":
            song.tracks.append(track)
        at = end
    return song
