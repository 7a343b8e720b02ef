#!/usr/bin/python3
"""Synthesises res/se/*.wav from sfx.json and res/bgm/*.ogg from the note lists, byte for byte the same on every run.

Usage: /usr/bin/python3 assets/audio/build.py [--only NAME ...]
Needs numpy and oggenc (Debian: python3-numpy, vorbis-tools). Noise comes from fixed seeds, the Ogg
streams get fixed serial numbers, so regenerating leaves git clean.
"""
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import wave
from fractions import Fraction

import numpy as np

FS = 22050
NYQ_USE = 0.45 * FS  # partials above this are faded out: no aliasing
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
SE_DIR = os.path.join(ROOT, 'res', 'se')
BGM_DIR = os.path.join(ROOT, 'res', 'bgm')
SONGS = [('florafauna.txt', 1234), ('fanfare.txt', 1235)]  # note list, Ogg serial number

NOTE_RE = re.compile(r'^([a-gA-G])(#|b)?(-?\d)$')
SEMITONE = {'c': 0, 'd': 2, 'e': 4, 'f': 5, 'g': 7, 'a': 9, 'b': 11}


def midi_of(name):
    m = NOTE_RE.match(name)
    if not m:
        raise ValueError(f'not a note name: {name!r}')
    letter, acc, octave = m.groups()
    n = SEMITONE[letter.lower()] + {'#': 1, 'b': -1, None: 0}[acc]
    return 12 * (int(octave) + 1) + n


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def pitch(v):
    return float(v) if isinstance(v, (int, float)) else hz(midi_of(v))


# ---------------------------------------------------------------- building blocks

def times(n):
    return np.arange(n) / FS


def contour(spec, n):
    """A per-sample pitch (Hz) from a pitch key of sfx.json."""
    t = times(n)
    dur = max(n / FS, 1e-9)
    if isinstance(spec, list):
        a, b = pitch(spec[0]), pitch(spec[1])
        return a * (b / a) ** (t / dur)
    if isinstance(spec, dict) and 'points' in spec:
        pts = spec['points']
        return np.exp(np.interp(t, [p[0] for p in pts], [math.log(pitch(p[1])) for p in pts]))
    if isinstance(spec, dict) and 'steps' in spec:
        out = np.empty(n)
        pos = 0
        for i, (f, d) in enumerate(spec['steps']):
            end = n if i == len(spec['steps']) - 1 else min(n, pos + int(round(d * FS)))
            out[pos:end] = pitch(f)
            pos = end
        # a 3 ms glide between steps: a jump in pitch would click
        w = int(0.003 * FS)
        padded = np.concatenate([np.full(w, out[0]), np.log(out), np.full(w, out[-1])])
        padded[:w] = math.log(out[0])
        padded[-w:] = math.log(out[-1])
        return np.exp(np.convolve(padded, np.ones(w) / w, mode='same')[w:-w])
    return np.full(n, pitch(spec))


def with_vibrato(f, vib):
    if not vib:
        return f
    rate, semis = vib
    return f * 2.0 ** (semis / 12.0 * np.sin(2 * math.pi * rate * times(len(f))))


def phase_of(f):
    return 2 * math.pi * np.cumsum(f) / FS


def band_gain(fk):
    """1 well below the usable band edge, fading to 0 at it."""
    return np.clip((NYQ_USE - fk) / (0.05 * FS), 0.0, 1.0)


def oscillator(f, wave_name):
    """Band-limited waveforms as sums of harmonics, each dropped before it would alias."""
    ph = phase_of(f)
    if wave_name == 'sine':
        return np.sin(ph)
    if wave_name == 'saw':
        ks, amp, sign = range(1, 400), lambda k: 2 / (math.pi * k), lambda k: (-1) ** (k + 1)
    elif wave_name == 'square':
        ks, amp, sign = range(1, 400, 2), lambda k: 4 / (math.pi * k), lambda k: 1
    elif wave_name == 'triangle':
        ks, amp, sign = range(1, 400, 2), lambda k: 8 / (math.pi * k) ** 2, lambda k: (-1) ** ((k - 1) // 2)
    else:
        raise ValueError('unknown wave ' + wave_name)
    out = np.zeros(len(f))
    fmin = float(f.min())
    for k in ks:
        if k * fmin >= NYQ_USE:
            break
        out += sign(k) * amp(k) * band_gain(k * f) * np.sin(k * ph)
    return out


def svf(x, cutoff, q, mode):
    """State-variable filter (trapezoidal form, stable for any cutoff); cutoff may vary per sample."""
    n = len(x)
    fc = np.clip(np.broadcast_to(np.asarray(cutoff, dtype=float), (n,)), 10.0, NYQ_USE)
    g = np.tan(math.pi * fc / FS)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    y = np.empty(n)
    ic1 = ic2 = 0.0
    xs = x.tolist()
    a1l, a2l, a3l = a1.tolist(), a2.tolist(), a3.tolist()
    for i in range(n):
        v3 = xs[i] - ic2
        v1 = a1l[i] * ic1 + a2l[i] * v3
        v2 = ic2 + a2l[i] * ic1 + a3l[i] * v3
        ic1 = 2 * v1 - ic1
        ic2 = 2 * v2 - ic2
        if mode == 'low':
            y[i] = v2
        elif mode == 'band':
            y[i] = v1 * k  # unity gain at the centre
        else:
            y[i] = xs[i] - k * v1 - v2
    return y


def noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n) * 0.5


def envelope(n, lay):
    t = times(n)
    if 'env' in lay:
        pts = lay['env']
        e = np.interp(t, [p[0] for p in pts], [p[1] for p in pts])
    else:
        a = lay.get('attack', 0.002)
        hold = lay.get('hold', 0.0)
        e = np.ones(n)
        if a > 0:
            e = np.minimum(e, t / a)
        if 'decay' in lay:
            e = e * np.exp(-np.maximum(t - a - hold, 0.0) / lay['decay'])
    rel = lay.get('release', 0.004)
    if rel > 0:
        e = e * np.clip((n / FS - t) / rel, 0.0, 1.0)
    if 'tremolo' in lay:
        rate, depth = lay['tremolo']
        e = e * (1 - depth * (0.5 - 0.5 * np.cos(2 * math.pi * rate * t)))
    return e


# ---------------------------------------------------------------- sound effects

def layer_tone(lay, n):
    return oscillator(with_vibrato(contour(lay['freq'], n), lay.get('vibrato')), lay['wave'])


def layer_partials(lay, n):
    f = with_vibrato(contour(lay['freq'], n), lay.get('vibrato'))
    t = times(n)
    out = np.zeros(n)
    for ratio, amp, tau in lay['list']:
        out += amp * band_gain(ratio * f) * np.sin(phase_of(ratio * f)) * np.exp(-t / tau)
    return out


def layer_noise(lay, n):
    x = noise(n, lay.get('seed', 0))
    if 'filter' in lay:
        x = svf(x, contour(lay['cutoff'], n), lay.get('q', 0.707), lay['filter'])
    return x


FORMANT_BW = (90.0, 130.0, 200.0)
FORMANT_GAIN = (1.0, 0.7, 0.3)


def layer_voice(lay, n):
    """A glottal buzz whose harmonics are weighted by three moving formant resonances, plus breath."""
    f0 = with_vibrato(contour(lay['freq'], n), lay.get('vibrato'))
    t = times(n)
    pts = lay['formants']['points']
    formants = [np.interp(t, [p[0] for p in pts], [p[i] for p in pts]) for i in (1, 2, 3)]
    ph = phase_of(f0)
    out = np.zeros(n)
    k = 1
    while k * float(f0.min()) < NYQ_USE:
        fk = k * f0
        w = sum(g / (1 + ((fk - fm) / bw) ** 2) for fm, bw, g in zip(formants, FORMANT_BW, FORMANT_GAIN))
        out += band_gain(fk) * w / k ** 0.7 * np.sin(k * ph)
        k += 1
    out /= max(np.abs(out).max(), 1e-9)
    breath = lay.get('breath', 0.0)
    if breath:
        x = noise(n, lay.get('seed', 0))
        out += breath * (svf(x, formants[0], 4.0, 'band') + svf(x, formants[1], 4.0, 'band')) * 4
    return out


def layer_bubbles(lay, n):
    rng = np.random.default_rng(lay.get('seed', 0))
    out = np.zeros(n)
    lo, hi = pitch(lay['freq'][0]), pitch(lay['freq'][1])
    m = int(lay['length'] * FS)
    tb = times(m)
    for _ in range(lay['count']):
        start = int(rng.uniform(*lay['span']) * FS)
        f0 = math.exp(rng.uniform(math.log(lo), math.log(hi)))
        level = rng.uniform(0.4, 1.0)
        f = f0 * lay['rise'] ** (tb / lay['length'])
        blip = level * np.sin(phase_of(f)) * np.minimum(tb / 0.002, 1) * np.exp(-tb / (lay['length'] / 3))
        end = min(n, start + m)
        out[start:end] += blip[:end - start]
    return out


LAYERS = {'tone': layer_tone, 'partials': layer_partials, 'noise': layer_noise,
          'voice': layer_voice, 'bubbles': layer_bubbles}


def drive(x, amount):
    return np.tanh(amount * x) / math.tanh(amount) if amount else x


def dc_block(x, r=0.995):
    y = np.empty(len(x))
    prev_x = prev_y = 0.0
    for i, v in enumerate(x.tolist()):
        prev_y = v - prev_x + r * prev_y
        prev_x = v
        y[i] = prev_y
    return y


def fade_ends(x, fade_in, fade_out):
    """Raised-cosine fades that put the very first and last samples at exactly zero."""
    x = x.copy()
    a = max(2, int(fade_in * FS))
    b = max(2, int(fade_out * FS))
    x[:a] *= 0.5 - 0.5 * np.cos(math.pi * np.arange(a) / a)
    x[-b:] *= 0.5 + 0.5 * np.cos(math.pi * (np.arange(b) + 1) / b)
    return x


def render_sfx(spec):
    layers = spec['layers']
    total = max(lay.get('start', 0) + lay['dur'] for lay in layers)
    mix = np.zeros(int(math.ceil(total * FS)) + 1)
    for lay in layers:
        n = int(round(lay['dur'] * FS))
        x = drive(LAYERS[lay['kind']](lay, n) * envelope(n, lay), lay.get('drive', 0))
        s = int(round(lay.get('start', 0) * FS))
        mix[s:s + n] += lay.get('gain', 1.0) * x
    if spec.get('drive'):
        mix = drive(mix / np.abs(mix).max(), spec['drive'])  # squeezes the peaks: louder at the same peak
    mix = dc_block(mix)
    # the tail below -60 dB of the peak is silence: cut it
    loud = np.nonzero(np.abs(mix) > np.abs(mix).max() * 1e-3)[0]
    mix = mix[:loud[-1] + 1]
    fade = spec.get('fade_ms', [2, 6])
    mix = fade_ends(mix, fade[0] / 1000, fade[1] / 1000)
    return mix * (10 ** (spec['peak_db'] / 20) / np.abs(mix).max())


def to_pcm16(x):
    return np.clip(np.round(x * 32767), -32767, 32767).astype('<i2')


def write_wav(path, x, channels=1):
    with wave.open(path, 'wb') as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(FS)
        w.writeframes(to_pcm16(x).tobytes())


# ---------------------------------------------------------------- instruments

def note_env(n, attack, gate_n, release):
    t = np.arange(n)
    e = np.minimum(1.0, t / max(1, attack * FS))
    rel = max(1, int(release * FS))
    return e * np.clip(1 - (t - gate_n) / rel, 0.0, 1.0)


def additive(f, n, parts, vib=None):
    """parts: (ratio, amplitude, decay seconds or None)."""
    t = times(n)
    fv = np.full(n, f) if vib is None else f * 2.0 ** (vib[1] / 12 * np.sin(2 * math.pi * vib[0] * t))
    ph = phase_of(fv)
    out = np.zeros(n)
    for ratio, amp, tau in parts:
        if ratio * f >= NYQ_USE:
            continue
        p = amp * np.sin(ratio * ph)
        out += p if tau is None else p * np.exp(-t / tau)
    return out


def inst_musicbox(f, dur, gate):
    tau = min(1.6, 1.3 * (440 / f) ** 0.35)
    n = int(min(4 * tau, 3.0) * FS)
    x = additive(f, n, [(1, 1.0, tau), (2, 0.12, tau * 0.35), (6.27, 0.10, tau * 0.06), (17.5, 0.04, 0.01)])
    return x * note_env(n, 0.001, n - int(0.05 * FS), 0.05)


def inst_bones(f, dur, gate):
    tau = 0.16 * (440 / f) ** 0.3
    n = int(0.6 * FS)
    x = additive(f, n, [(1, 1.0, tau), (3.93, 0.35, tau * 0.25), (9.2, 0.12, 0.012)])
    click = svf(noise(int(0.02 * FS), 77), min(3 * f, NYQ_USE), 1.5, 'band') * np.exp(-times(int(0.02 * FS)) / 0.004)
    x[:len(click)] += 0.5 * click
    return x * note_env(n, 0.0005, n - int(0.05 * FS), 0.05)


ORGAN_DRAWBARS = [(0.5, 0.3), (1, 1.0), (2, 0.5), (3, 0.3), (4, 0.2), (6, 0.08), (8, 0.06)]


def inst_organ(f, dur, gate):
    held = int(dur * gate * FS)
    n = held + int(0.09 * FS)
    x = np.zeros(n)
    for detune in (-0.04, 0.04):  # two ranks a few cents apart beat slowly: the spooky chorus
        x += additive(f * 2 ** (detune / 12), n, [(r, a, None) for r, a in ORGAN_DRAWBARS], vib=(5.6, 0.09))
    return 0.5 * x * note_env(n, 0.03, held, 0.08)


def pluck(f, n, position, tilt, tau0):
    """A plucked string: harmonics shaped by the pluck position, upper ones dying sooner."""
    parts = []
    for k in range(1, 24):
        amp = abs(math.sin(k * math.pi * position)) / k ** tilt
        parts.append((k, amp, tau0 / k ** 0.7))
    return additive(f, n, parts)


def inst_pizz(f, dur, gate):
    n = int(min(max(dur, 0.25) + 0.15, 1.0) * FS)
    x = pluck(f, n, 0.18, 1.0, 0.35 * (330 / f) ** 0.4)
    return x * note_env(n, 0.002, n - int(0.08 * FS), 0.08)


def inst_bass(f, dur, gate):
    held = int(max(dur * gate, 0.25) * FS)
    n = held + int(0.08 * FS)
    x = pluck(f, n, 0.22, 1.1, 0.9) + additive(f, n, [(1, 0.7, 1.2)])
    return x * note_env(n, 0.003, held, 0.08)


def inst_brass(f, dur, gate):
    held = int(dur * gate * FS)
    n = held + int(0.07 * FS)
    t = times(n)
    bright = 0.75 + 0.25 * np.exp(-t / 0.12) - 0.75 * np.exp(-t / 0.03)  # opens fast, settles
    vib_depth = 0.12 * np.clip((t - 0.25) / 0.2, 0, 1)
    fv = f * (1 - 0.015 * np.exp(-t / 0.03)) * 2.0 ** (vib_depth / 12 * np.sin(2 * math.pi * 5.2 * t))
    ph = phase_of(fv)
    x = np.zeros(n)
    for k in range(1, 40):
        if k * f >= NYQ_USE:
            break
        x += np.sin(k * ph) * k ** -(2.4 - 1.3 * bright)
    return 0.6 * x * note_env(n, 0.02, held, 0.07)


def drum(name):
    def sweep(a, b, n, tau):
        t = times(n)
        return np.sin(phase_of(b + (a - b) * np.exp(-t / tau)))
    if name == 'k':
        n = int(0.35 * FS)
        x = drive(sweep(130, 45, n, 0.03) * np.exp(-times(n) / 0.11), 1.5)
        x[:200] += 0.3 * svf(noise(200, 5), 1500, 1.0, 'low') * np.linspace(1, 0, 200)
        return 0.9 * x
    if name == 's':
        n = int(0.25 * FS)
        x = svf(noise(n, 6), 2800, 0.6, 'band') * np.exp(-times(n) / 0.06)
        return 0.5 * x + 0.2 * sweep(230, 180, n, 0.02) * np.exp(-times(n) / 0.035)
    if name == 'h':
        n = int(0.09 * FS)
        return 0.35 * svf(noise(n, 7), 7500, 0.8, 'high') * np.exp(-times(n) / 0.018)
    if name == 'o':
        n = int(0.45 * FS)
        return 0.3 * svf(noise(n, 8), 6500, 0.8, 'high') * np.exp(-times(n) / 0.13)
    if name == 'c':
        n = int(1.8 * FS)
        x = svf(noise(n, 9), 5000, 0.7, 'high') + 0.4 * svf(noise(n, 10), 3000, 2.0, 'band')
        return 0.35 * x * np.exp(-times(n) / 0.5)
    if name == 'w':
        n = int(0.15 * FS)
        return 0.45 * additive(950, n, [(1, 1.0, 0.03), (2.58, 0.45, 0.015)])
    if name == 't':
        n = int(0.4 * FS)
        x = sweep(170, 105, n, 0.05) * np.exp(-times(n) / 0.16)
        return 0.8 * x + 0.15 * svf(noise(n, 11), 400, 1.0, 'low') * np.exp(-times(n) / 0.04)
    raise ValueError('unknown drum ' + name)


INSTRUMENTS = {'musicbox': inst_musicbox, 'bones': inst_bones, 'organ': inst_organ, 'pizz': inst_pizz,
               'bass': inst_bass, 'brass': inst_brass}


# ---------------------------------------------------------------- note lists

CHORDS = {'': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10), 'maj7': (0, 4, 7, 11),
          'dim': (0, 3, 6), 'dim7': (0, 3, 6, 9), 'm7b5': (0, 3, 6, 10), 'aug': (0, 4, 8),
          'm6': (0, 3, 7, 9), 'sus4': (0, 5, 7)}
COMMENT_RE = re.compile(r'(^|\s)#(\s.*|$)')
CHORD_RE = re.compile(r'^\[([A-G])(#|b)?([a-z0-9]*)\]$')


def chord_notes(symbol, low):
    m = CHORD_RE.match(symbol)
    if not m or m.group(3) not in CHORDS:
        raise ValueError('unknown chord ' + symbol)
    root = midi_of(m.group(1) + (m.group(2) or '') + '0')
    # each chord tone at its lowest pitch not below `low`: closed voicings that move smoothly
    return sorted(low + (root + iv - low) % 12 for iv in CHORDS[m.group(3)])


def parse_kv(words):
    return dict(w.split('=', 1) for w in words)


def parse_song(path):
    song = {'instruments': {}, 'sections': {}, 'order': [], 'reverb': {'mix': '0', 'time': '1'}}
    current = None
    fresh = set()  # tracks already written in the current section
    for lineno, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = COMMENT_RE.sub('', raw).strip()  # '#' also marks sharps, so comments need a space
        if not line:
            continue
        words = line.split()
        key = words[0]
        try:
            if key in ('out', 'tempo', 'beats'):
                song[key] = words[1]
            elif key == 'reverb':
                song['reverb'] = parse_kv(words[1:])
            elif key == 'instrument':
                song['instruments'][words[1]] = parse_kv(words[2:])
            elif key == 'section':
                current = {}
                fresh = set()
                if len(words) == 4 and words[2] == 'like':
                    current = {k: list(v) for k, v in song['sections'][words[3]].items()}
                song['sections'][words[1]] = current
            elif key == 'order':
                song['order'] = words[1:]
            elif key in song['instruments']:
                if words[1:] == ['-']:
                    current.pop(key, None)
                    continue
                bars = [b.split() for b in line[len(key):].strip().strip('|').split('|')]
                if key not in fresh:
                    current[key] = []  # the first line for a track replaces a copied one
                    fresh.add(key)
                current[key] += bars
            else:
                raise ValueError('unknown word ' + key)
        except Exception as e:
            raise SystemExit(f'{path}:{lineno}: {e}')
    return song


def parse_token(tok, inst):
    dur, vel = Fraction(1), 1.0
    if '@' in tok:
        tok, v = tok.split('@')
        vel = float(v)
    if ':' in tok:
        tok, d = tok.split(':')
        dur = Fraction(d)
    if tok == 'r':
        return dur, vel, []
    pitches = []
    for part in tok.split('+'):
        if inst['synth'] == 'drums':
            pitches.append(part)
        elif part.startswith('['):
            pitches += chord_notes(part, midi_of(inst.get('low', 'a3')))
        else:
            pitches.append(midi_of(part))
    return dur, vel, pitches


def song_events(song, path):
    beats = Fraction(song['beats'])
    events = []  # (start beat, instrument, pitch, beats, velocity)
    pos = Fraction(0)
    for name in song['order']:
        sec = song['sections'][name]
        counts = {len(bars) for bars in sec.values()}
        if len(counts) != 1:
            raise SystemExit(f'{path}: section {name}: tracks of different lengths {counts}')
        for track, bars in sec.items():
            inst = song['instruments'][track]
            for b, bar in enumerate(bars):
                t = pos + b * beats
                for tok in bar:
                    dur, vel, pitches = parse_token(tok, inst)
                    accent = 1.0 if (t - pos) % beats == 0 else 0.86
                    for p in pitches:
                        events.append((t, track, p, dur, vel * accent))
                    t += dur
                if t != pos + (b + 1) * beats:
                    raise SystemExit(f'{path}: section {name}, {track}, bar {b + 1}: '
                                     f'{t - pos - b * beats} beats instead of {beats}')
        pos += counts.pop() * beats
    return events, pos


def reverb_ir(time_s, seed):
    n = int(time_s * FS)
    t = times(n)
    x = noise(n, seed) * np.exp(-6.9 * t / time_s)
    x = np.convolve(x, np.ones(4) / 4, mode='same')  # walls swallow the highs
    x[:int(0.012 * FS)] = 0.0  # pre-delay
    for delay, gain in ((0.017, 0.5), (0.029, 0.35), (0.041, 0.25)):  # first reflections
        x[int(delay * FS)] += gain * 8
    return x / math.sqrt(np.sum(x * x))


def fft_convolve(a, b):
    size = 1 << (len(a) + len(b) - 1).bit_length()
    return np.fft.irfft(np.fft.rfft(a, size) * np.fft.rfft(b, size), size)[:len(a) + len(b) - 1]


def render_song(path):
    song = parse_song(path)
    events, total_beats = song_events(song, path)
    spb = 60.0 / float(song['tempo']) * FS
    length = int(round(float(total_beats) * spb))
    tail = int(4 * FS)
    mix = np.zeros((2, length + tail))
    cache = {}
    for start, track, p, dur, vel in events:
        inst = song['instruments'][track]
        key = (track, p, dur)
        if key not in cache:
            if inst['synth'] == 'drums':
                x = drum(p)
            else:
                f = hz(p + int(inst.get('transpose', 0)))
                x = INSTRUMENTS[inst['synth']](f, float(dur) * spb / FS, float(inst.get('gate', 0.9)))
            cache[key] = x * float(inst.get('gain', 1))
        x = cache[key] * vel
        pan = float(inst.get('pan', 0))
        s = int(round(float(start) * spb))
        e = min(s + len(x), mix.shape[1])
        mix[0, s:e] += math.cos((pan + 1) * math.pi / 4) * x[:e - s]
        mix[1, s:e] += math.sin((pan + 1) * math.pi / 4) * x[:e - s]
    wet_level = float(song['reverb']['mix'])
    rt = float(song['reverb']['time'])
    out = np.zeros((2, mix.shape[1] + int(rt * FS) - 1))
    for ch in range(2):
        out[ch, :mix.shape[1]] += mix[ch]
        out[ch] += wet_level * fft_convolve(mix[ch], reverb_ir(rt, 500 + ch))
    # the loop: whatever rings past the end (last notes, reverb) sounds again over the start
    looped = out[:, :length].copy()
    rest = out[:, length:]
    while rest.shape[1]:
        m = min(length, rest.shape[1])
        looped[:, :m] += rest[:, :m]
        rest = rest[:, m:]
    looped -= looped.mean(axis=1, keepdims=True)
    peak = np.abs(looped).max()
    # -4 dBFS leaves room for the effects that the mixer adds on top
    return song['out'], looped * (10 ** (-4 / 20) / peak)


def encode_ogg(path, stereo, serial):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'music.wav')
        write_wav(wav, stereo.T.reshape(-1), channels=2)
        subprocess.run(['oggenc', '-Q', '-s', str(serial), '-q', '4', '-o', path, wav], check=True)


def main():
    only = set(sys.argv[2:]) if sys.argv[1:2] == ['--only'] else None
    os.makedirs(SE_DIR, exist_ok=True)
    os.makedirs(BGM_DIR, exist_ok=True)
    with open(os.path.join(HERE, 'sfx.json'), encoding='utf-8') as fh:
        sfx = json.load(fh)
    for name, spec in sfx.items():
        if name.startswith('_') or (only and name not in only):
            continue
        write_wav(os.path.join(SE_DIR, name), render_sfx(spec))
        print('wrote res/se/' + name)
    for src, serial in SONGS:
        if only and src not in only:
            continue
        name, stereo = render_song(os.path.join(HERE, src))
        encode_ogg(os.path.join(BGM_DIR, name), stereo, serial)
        print('wrote res/bgm/' + name)


if __name__ == '__main__':
    main()
