#!/usr/bin/env python3
"""Builds the game's Lottie animations: studio.json, supersorteo.json, vittoria.json.

Usage: make_animations.py [OUTPUT_DIR]   (default: the folder of this script)

Standard library only; the output is deterministic (fixed random seeds,
rounded numbers), so regenerating gives byte-identical files.
Only shape layers are used, because that is what rlottie renders reliably.
"""

import json
import math
import os
import random
import sys

W, H = 413, 215
CX, CY = W / 2, H / 2
FPS = 30

# Deep-blue studio with gold and orange lights.
NAVY = '#040a2c'
BLUE = '#0d2478'
BLUE_LIGHT = '#2c5bea'
GOLD = '#ffc83a'
GOLD_LIGHT = '#ffe89a'
ORANGE = '#ff8a1f'
WHITE = '#ffffff'
CREAM = '#fff4d6'

# Old-style "e" values on keyframes; rlottie does not need them and they cost ~20% size.
WITH_END_VALUES = False


# ---------------------------------------------------------------- numbers

def num(x):
    v = round(float(x), 2)
    return int(v) if v == int(v) else v


def fix(v):
    if isinstance(v, bool) or isinstance(v, str):
        return v
    if isinstance(v, (int, float)):
        return num(v)
    if isinstance(v, (list, tuple)):
        return [fix(x) for x in v]
    if isinstance(v, dict):
        return {k: fix(x) for k, x in v.items()}
    return v


def color(hex_color, alpha=1.0):
    h = hex_color.lstrip('#')
    return [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)] + [alpha]


def lerp(a, b, x):
    return a + (b - a) * x


def smooth(x):
    x = min(1.0, max(0.0, x))
    return x * x * (3 - 2 * x)


# ------------------------------------------------------------- properties

LIN = (1 / 3, 1 / 3, 2 / 3, 2 / 3)
SMOOTH = (0.42, 0, 0.58, 1)
OUT = (0.22, 0.61, 0.36, 1)
IN = (0.55, 0.06, 0.68, 0.19)
HOLD = 'hold'


def val(v):
    """A property: animated ones pass through, plain values become static."""
    if isinstance(v, dict) and 'a' in v:
        return v
    return {'a': 0, 'k': v}


def keys(points, ease=SMOOTH):
    """points: (t, value[, ease]); the ease belongs to the segment leaving that key."""
    pts = []
    for p in points:
        v = list(p[1]) if isinstance(p[1], (list, tuple)) else [p[1]]
        pts.append((p[0], fix(v), p[2] if len(p) > 2 else ease))
    pts.sort(key=lambda p: p[0])
    if all(p[1] == pts[0][1] for p in pts):
        v = pts[0][1]
        return val(v[0] if len(v) == 1 and not isinstance(points[0][1], (list, tuple)) else v)
    out = []
    for i, (t, v, e) in enumerate(pts):
        k = {'t': t, 's': v}
        if i + 1 < len(pts):
            if e == HOLD:
                k['h'] = 1
            else:
                k['o'] = {'x': [e[0]], 'y': [e[1]]}
                k['i'] = {'x': [e[2]], 'y': [e[3]]}
                if WITH_END_VALUES:
                    k['e'] = pts[i + 1][1]
        out.append(k)
    return {'a': 1, 'k': out}


def sampled(f, times, depth_limit=5):
    """Keys for a scalar function of time: cubic Hermite segments between the
    given times, so curves stay smooth with few keys. Kinks must be in times."""
    times = sorted(set(round(t, 3) for t in times))
    h = 1e-3

    def segment(t0, t1, depth):
        v0, v1 = f(t0), f(t1)
        span = t1 - t0
        d0 = (f(t0 + h) - v0) / h * span
        d1 = (v1 - f(t1 - h)) / h * span
        dv = v1 - v0
        if abs(dv) < 1e-4:
            if (abs(d0) < 1e-2 and abs(d1) < 1e-2) or depth >= depth_limit:
                return [(t0, v0, LIN)]
        else:
            oy, iy = d0 / dv / 3, 1 - d1 / dv / 3
            if (abs(oy) < 3 and abs(iy) < 4) or depth >= depth_limit:
                return [(t0, v0, (1 / 3, oy, 2 / 3, iy))]
        mid = (t0 + t1) / 2
        return segment(t0, mid, depth + 1) + segment(mid, t1, depth + 1)

    pts = []
    for a, b in zip(times, times[1:]):
        pts += segment(a, b, 0)
    pts.append((times[-1], f(times[-1])))
    return keys(pts)


def grid(t0, t1, steps):
    return [t0 + (t1 - t0) * i / steps for i in range(steps + 1)]


def scale2(prop):
    """Turns keys of a scalar into keys of a uniform [s, s] scale."""
    if prop['a'] == 0:
        return val([prop['k'], prop['k']])
    out = []
    for k in prop['k']:
        k = dict(k)
        for name in ('s', 'e'):
            if name in k:
                k[name] = [k[name][0], k[name][0]]
        out.append(k)
    return {'a': 1, 'k': out}


# ----------------------------------------------------------------- shapes

def transform(p=(0, 0), a=(0, 0), s=(100, 100), r=0, o=100):
    # Skew is left out: players default it to none and it would add ~5% to the files.
    return {'ty': 'tr', 'p': val(p), 'a': val(a), 's': val(s), 'r': val(r), 'o': val(o)}


def rect(w, h, p=(0, 0), r=0):
    return {'ty': 'rc', 'd': 1, 's': val([w, h]), 'p': val(p), 'r': val(r)}


def ellipse(w, h=None, p=(0, 0)):
    size = w if isinstance(w, dict) else [w, w if h is None else h]
    return {'ty': 'el', 'd': 1, 's': val(size), 'p': val(p)}


def path(vertices, closed=True, ins=None, outs=None):
    n = len(vertices)
    return {'ty': 'sh', 'ks': val({'i': ins or [[0, 0]] * n, 'o': outs or [[0, 0]] * n,
                                   'v': [list(v) for v in vertices], 'c': closed})}


def fill(c, o=100):
    return {'ty': 'fl', 'c': val(color(c)), 'o': val(o), 'r': 1}


def stroke(c, width, o=100, cap=2):
    return {'ty': 'st', 'c': val(color(c)), 'o': val(o), 'w': val(width), 'lc': cap, 'lj': 2,
            'ml': 4}


def gradient(stops, start, end, radial=False, o=100):
    """stops: (position, hex colour, alpha) -- a linear or radial gradient fill."""
    data = []
    for pos, c, _ in stops:
        data += [pos] + color(c)[:3]
    for pos, _, alpha in stops:
        data += [pos, alpha]
    return {'ty': 'gf', 'o': val(o), 'r': 1, 't': 2 if radial else 1, 's': val(start),
            'e': val(end), 'g': {'p': len(stops), 'k': val(data)}, 'h': val(0), 'a': val(0)}


def glow(c, radius, core=WHITE, alpha=1.0):
    """Radial soft light as a fill, for an ellipse centred on (0, 0)."""
    return gradient([(0, core, alpha), (0.25, c, alpha * 0.75), (1, c, 0)], [0, 0], [radius, 0],
                    radial=True)


def trim(s=0, e=100, o=0):
    return {'ty': 'tm', 's': val(s), 'e': val(e), 'o': val(o), 'm': 1}


def draw(geoms, paints, mods=(), **tr):
    """A group of paths painted together; paints are listed bottom first."""
    return {'ty': 'gr', 'it': list(geoms) + list(mods) + list(reversed(paints)) + [transform(**tr)]}


def group(children, **tr):
    """Children are listed bottom first (Lottie wants the top one first)."""
    return {'ty': 'gr', 'it': list(reversed(children)) + [transform(**tr)]}


def star4(radius, inner=0.2):
    pts = []
    for i in range(8):
        a = math.pi / 4 * i - math.pi / 2
        r = radius if i % 2 == 0 else radius * inner
        pts.append((r * math.cos(a), r * math.sin(a)))
    return path(pts)


def star5(radius, inner=0.45, rotation=-90):
    pts = []
    for i in range(10):
        a = math.radians(rotation + 36 * i)
        r = radius if i % 2 == 0 else radius * inner
        pts.append((r * math.cos(a), r * math.sin(a)))
    return path(pts)


# ------------------------------------------------------------ composition

class Comp:
    def __init__(self, name, frames):
        self.name = name
        self.frames = frames
        self.layers = []  # bottom first

    def add(self, name, children, p=(0, 0), a=(0, 0), s=(100, 100), r=0, o=100, ip=0, op=None):
        self.layers.append({
            'ddd': 0, 'ty': 4, 'nm': name, 'sr': 1, 'ao': 0, 'bm': 0,
            'ks': {'o': val(o), 'r': val(r), 'p': val(p), 'a': val(a), 's': val(s)},
            'shapes': list(reversed(children)),
            'ip': ip, 'op': self.frames if op is None else op, 'st': 0})

    def json(self):
        layers = list(reversed(self.layers))
        for i, layer in enumerate(layers):
            layer['ind'] = i + 1
        doc = {'v': '5.7.4', 'fr': FPS, 'ip': 0, 'op': self.frames, 'w': W, 'h': H,
               'nm': self.name, 'ddd': 0, 'assets': [], 'layers': layers}
        return json.dumps(fix(doc), separators=(',', ':'))


# ------------------------------------------------------------ shared set

def add_background(comp, warm=False):
    comp.add('base', [draw([rect(W, H, [CX, CY])], [fill(NAVY)])])
    comp.add('wall glow', [draw([ellipse(560, 330)], [gradient(
        [(0, BLUE_LIGHT, 0.85), (0.45, BLUE, 0.7), (1, NAVY, 0)], [0, 0], [280, 0], radial=True)])],
        p=[CX, 92])
    if warm:
        comp.add('warm glow', [draw([ellipse(300, 220)], [gradient(
            [(0, GOLD, 0.45), (0.5, ORANGE, 0.18), (1, ORANGE, 0)], [0, 0], [150, 0], radial=True)])],
            p=[CX, 100])
    # LED wall panels give the backdrop some texture.
    panels = [rect(14, 150, [x, 70]) for x in range(12, W, 26)]
    comp.add('wall panels', [draw(panels, [fill(BLUE_LIGHT, 9)])])
    # Stage arches frame the centre like a set.
    arches = []
    for w, h, width, o in ((600, 330, 2.5, 35), (470, 250, 1.5, 28), (760, 410, 1.5, 18)):
        arches.append(draw([ellipse(w, h)], [stroke(BLUE_LIGHT, width, o)], p=[CX, 205]))
    comp.add('arches', arches)
    comp.add('floor', [draw([ellipse(560, 110)], [gradient(
        [(0, '#17348f', 1), (0.7, '#081651', 1), (1, NAVY, 1)], [0, 0], [280, 0], radial=True)])],
        p=[CX, 222])
    comp.add('floor edge', [draw([ellipse(560, 110)], [stroke(BLUE_LIGHT, 1.5, 45)])], p=[CX, 222])


def beam_shapes(length, width, c, alpha=0.5):
    half = width / 2
    body = path([(-3, 0), (3, 0), (half, length), (-half, length)])
    core = path([(-1.5, 0), (1.5, 0), (half * 0.38, length), (-half * 0.38, length)])
    return [
        draw([body], [gradient([(0, c, alpha * 1.4), (0.5, c, alpha * 0.6), (1, c, 0)], [0, 0],
                               [0, length])]),
        draw([core], [gradient([(0, CREAM, alpha), (0.45, GOLD_LIGHT, alpha * 0.3), (1, c, 0)],
                               [0, 0], [0, length])]),
    ]


def fixture_shapes(c, radius=13):
    return [draw([ellipse(radius * 2)], [glow(c, radius)]),
            draw([ellipse(6)], [fill(WHITE)])]


def aim(source, target):
    """Layer rotation that points a beam drawn along +y from source to target."""
    dx, dy = target[0] - source[0], target[1] - source[1]
    return math.degrees(math.atan2(-dx, dy))


def add_bloom(comp, centre, opacity, ip, op):
    """A warm flash: bright in the middle, a gold veil towards the edges."""
    comp.add('flash', [draw([rect(W, H, [CX, CY])], [gradient(
        [(0, WHITE, 0.95), (0.3, CREAM, 0.7), (1, GOLD, 0.22)], list(centre), [centre[0] + 250, centre[1]],
        radial=True)])], o=opacity, ip=ip, op=op)


def add_floor_disc(comp, opacity=100):
    comp.add('floor disc', [
        draw([ellipse(290, 54)], [gradient([(0, GOLD, 0.55), (0.45, ORANGE, 0.22), (1, ORANGE, 0)],
                                           [0, 0], [145, 0], radial=True)]),
        draw([ellipse(236, 40)], [stroke(GOLD, 2, 70)]),
        draw([ellipse(170, 28)], [stroke(ORANGE, 1.5, 55)]),
    ], p=[CX, 186], o=opacity)


# ----------------------------------------------------------------- studio

LOOP = 665        # frames 0..664 are the ambient loop
LAST = 709        # the sting runs 665..709 and ends where frame 0 starts
STING = LAST - LOOP


def cycles(t, n, m):
    """Cycles done at t: n over the ambient loop, then m more during the sting."""
    if t <= LOOP:
        return n * t / LOOP
    return n + m * min(t - LOOP, STING) / STING


def cycle_times(n, m, phase, marks):
    """Times at which (cycles + phase) passes the given fractions."""
    out = {0, LOOP, LAST}
    for k in range(-1, n + m + 2):
        for u in marks:
            c = k + u - phase
            if 0 <= c <= n:
                out.add(c * LOOP / n)
            if m and n <= c <= n + m:
                out.add(LOOP + (c - n) * STING / m)
    return sorted(out)


def make_studio():
    comp = Comp('studio', LAST + 1)
    add_background(comp)

    # Floor disc breathes; ripples run out from the centre.
    def disc_opacity(t):
        return 72 + 28 * math.cos(2 * math.pi * cycles(t, 7, 1))
    add_floor_disc(comp, opacity=sampled(disc_opacity, cycle_times(7, 1, 0, [0, 0.5])))

    for k in range(3):
        phase = k / 3

        def u(t, phase=phase):
            return (cycles(t, 7, 1) + phase) % 1

        def ring_scale(t):
            x = u(t)
            return 25 + 75 * x / 0.8 if x < 0.8 else 100 - 75 * (x - 0.8) / 0.2

        def ring_opacity(t):
            x = u(t)
            return 70 * math.sin(math.pi * x / 0.8) if x < 0.8 else 0

        comp.add('ripple %d' % k, [draw([ellipse(280, 52)], [stroke(GOLD_LIGHT, 1.5)])], p=[CX, 186],
                 s=scale2(sampled(ring_scale, cycle_times(7, 1, phase, [0, 0.8]))),
                 o=sampled(ring_opacity, cycle_times(7, 1, phase, [0, 0.4, 0.8])))

    # Bulbs along the main arch glow in two alternating sets.
    bulbs = ([], [])
    for i in range(15):
        a = math.pi * (0.27 + 0.46 * i / 14)
        x, y = CX - 300 * math.cos(a), 205 - 165 * math.sin(a)
        bulbs[i % 2].append(ellipse(4.5, 4.5, [x, y]))
    for j in range(2):
        def bulb(t, j=j):
            return 55 + 45 * math.cos(2 * math.pi * cycles(t, 19, 4) + math.pi * j)
        comp.add('arch bulbs %d' % j, [draw(bulbs[j], [fill(GOLD_LIGHT)])],
                 o=sampled(bulb, cycle_times(19, 4, j / 2, [0, 0.5])))

    # Top and floor spotlights sweep slowly; in the sting they meet in the middle.
    centre = (CX, 112)
    beams = [  # source, base angle, swing, cycles, colour, length, width
        ((62, -8), -24, 16, 3, GOLD, 270, 80),
        ((150, -8), -6, 14, 4, ORANGE, 250, 70),
        ((263, -8), 6, 14, 5, GOLD, 250, 70),
        ((351, -8), 24, 16, 2, ORANGE, 270, 80),
        ((-12, 222), 218, 12, 3, GOLD_LIGHT, 250, 60),
        ((425, 222), 142, 12, 4, GOLD_LIGHT, 250, 60),
    ]
    sting_keys = [LOOP, 667, 680, 688, 704, LAST]
    for i, (src, base, swing, n, c, length, width) in enumerate(beams):
        sign = 1 if i % 2 == 0 else -1
        target = aim(src, centre)
        if target - base > 180:
            target -= 360
        elif base - target > 180:
            target += 360

        def angle(t, base=base, swing=swing, n=n, sign=sign, target=target):
            if t <= LOOP:
                return base + sign * swing * math.cos(2 * math.pi * n * t / LOOP)
            a0 = base + sign * swing
            if t < 680:
                return lerp(a0, target, smooth((t - 667) / 13))
            return lerp(target, a0, smooth((t - 688) / 16))

        def opacity(t):
            if t <= LOOP:
                return 80
            return 80 + 20 * smooth((t - 667) / 13) - 20 * smooth((t - 688) / 16)

        times = cycle_times(n, 0, 0, [0, 0.5]) + sting_keys
        comp.add('beam %d' % i, beam_shapes(length, width, c, 0.42), p=list(src),
                 r=sampled(angle, times), o=sampled(opacity, sting_keys))
    for src, _, _, _, c, _, _ in beams[:4]:
        comp.add('fixture', fixture_shapes(c), p=[src[0], 2])

    # Twinkles pop now and then, never at the loop seam.
    rnd = random.Random(7)
    spots = [(40, 40), (118, 58), (196, 30), (290, 52), (372, 36), (330, 120), (80, 130)]
    for i, (x, y) in enumerate(spots):
        t = 20 + i * 31
        sc, rot = [(0, 0)], [(0, 0)]
        while t < LOOP - 40:
            sc += [(t, 0), (t + 8, 100, SMOOTH), (t + 22, 0)]
            rot += [(t, 0, LIN), (t + 22, 90)]
            t += rnd.randint(120, 220)
        sc.append((LAST, 0))
        comp.add('twinkle %d' % i, [draw([star4(9)], [fill(CREAM)])], p=[x, y],
                 s=scale2(keys(sc)), r=keys(rot, LIN), op=LOOP)

    # The sting: dim on the cut, flash when the beams meet, sparkles, shock ring.
    comp.add('sting dip', [draw([rect(W, H, [CX, CY])], [fill(NAVY)])],
             o=keys([(LOOP, 65), (672, 0)], OUT), ip=LOOP, op=LAST)
    comp.add('sting glow', [draw([ellipse(260)], [glow(GOLD, 130, CREAM)])], p=list(centre),
             s=scale2(keys([(676, 10), (685, 100, OUT), (702, 150)])),
             o=keys([(676, 0), (684, 100), (702, 0)]), ip=LOOP, op=LAST)
    rays = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        ca, sa = math.cos(a), math.sin(a)
        px, py = -sa, ca
        rays.append(path([(ca * 14 + px * 2.5, sa * 14 + py * 2.5), (ca * 150, sa * 150),
                          (ca * 14 - px * 2.5, sa * 14 - py * 2.5)]))
    comp.add('sting rays', [draw(rays, [gradient([(0, WHITE, 0.9), (0.4, GOLD, 0.6), (1, GOLD, 0)],
                                                 [0, 0], [150, 0], radial=True)])],
             p=list(centre), s=scale2(keys([(680, 20), (690, 100, OUT), (702, 120)])),
             r=keys([(680, 0, LIN), (702, 20)]), o=keys([(680, 0), (684, 100), (702, 0)]),
             ip=LOOP, op=LAST)
    comp.add('sting ring', [draw([ellipse(keys([(683, [30, 12]), (703, [460, 180])], OUT))],
                                 [stroke(GOLD_LIGHT, 3)])],
             p=[CX, 150], o=keys([(683, 0), (685, 100), (703, 0)]), ip=LOOP, op=LAST)
    rnd = random.Random(11)
    for i in range(9):
        a = 2 * math.pi * i / 9 + rnd.uniform(-0.2, 0.2)
        r = rnd.uniform(70, 130)
        x, y = centre[0] + r * math.cos(a), centre[1] + 0.55 * r * math.sin(a)
        t = 684 + rnd.randint(0, 8)
        comp.add('sting sparkle', [draw([star4(rnd.uniform(7, 11))], [fill(CREAM)])], p=[x, y],
                 s=scale2(keys([(t, 0), (t + 5, 100), (t + 15, 0)])),
                 r=keys([(t, 0, LIN), (t + 15, 80)]), ip=LOOP, op=LAST)
    add_bloom(comp, centre, keys([(681, 0), (684, 85, OUT), (696, 0)]), LOOP, LAST)
    return comp


# ---------------------------------------------------------------- letters

SLANT = 0.15  # italic lean of the title letters

# Letters on a 100-unit-high grid: (x, y) or (x, y, in_dx, in_dy, out_dx, out_dy).
LETTERS = {
    'K': (86, [[(0, 0), (22, 0), (22, 38), (54, 0), (83, 0), (43, 46), (86, 100), (57, 100),
                (27, 60), (22, 66), (22, 100), (0, 100)]]),
    'R': (88, [[(0, 0), (52, 0, 0, 0, 18, 0), (84, 29, 0, -16, 0, 13), (64, 56, 11, -6, 0, 0),
                (88, 100), (60, 100), (38, 62), (22, 62), (22, 100), (0, 100)],
               [(22, 19), (22, 43), (50, 43, 0, 0, 9, 0), (62, 31, 0, 7, 0, -7),
                (50, 19, 9, 0, 0, 0)]]),
    'E': (78, [[(0, 0), (78, 0), (78, 20), (22, 20), (22, 40), (68, 40), (68, 59), (22, 59),
                (22, 80), (78, 80), (78, 100), (0, 100)]]),
    'L': (74, [[(0, 0), (22, 0), (22, 80), (74, 80), (74, 100), (0, 100)]]),
}


def letter_paths(ch, x0, y0, size, dx=0.0, dy=0.0):
    """Letter outlines in pixels, top-left at (x0, y0), leaning right."""
    k = size / 100
    out = []
    for contour in LETTERS[ch][1]:
        vs, ins, outs = [], [], []
        for p in contour:
            x, y = p[0], p[1]
            ix, iy, ox, oy = p[2:] if len(p) > 2 else (0, 0, 0, 0)
            vs.append((x0 + dx + k * (x + (100 - y) * SLANT), y0 + dy + k * y))
            ins.append([k * (ix - iy * SLANT), k * iy])
            outs.append([k * (ox - oy * SLANT), k * oy])
        out.append(path(vs, True, ins, outs))
    return out


def word_layout(word, centre, size, gap=12):
    k = size / 100
    total = sum(LETTERS[c][0] for c in word) + gap * (len(word) - 1) + 100 * SLANT
    x = centre[0] - total * k / 2
    y = centre[1] - size / 2
    boxes = []
    for c in word:
        w = LETTERS[c][0]
        boxes.append((c, x, y, w * k))
        x += (w + gap) * k
    return boxes, total * k


GOLD_FACE = [(0, '#fff6c8', 1), (0.42, GOLD, 1), (0.75, '#ffa62b', 1), (1, '#e0661a', 1)]


def shine_band(start_x, end_x, t0, t1, top, bottom):
    """Gradient fill whose bright diagonal band sweeps from start_x to end_x."""
    g = gradient([(0, WHITE, 0), (0.4, WHITE, 0), (0.5, WHITE, 0.85), (0.6, WHITE, 0), (1, WHITE, 0)],
                 [0, 0], [1, 0])
    g['s'] = keys([(t0, [start_x, top]), (t1, [end_x, top])], SMOOTH)
    g['e'] = keys([(t0, [start_x + 60, bottom]), (t1, [end_x + 60, bottom])], SMOOTH)
    return g


# ------------------------------------------------------------ supersorteo

def make_title():
    frames = 150
    settle = 112
    comp = Comp('supersorteo', frames)
    add_background(comp)
    add_floor_disc(comp, opacity=keys([(20, 0), (60, 100)]))

    title_centre = (CX, 96)
    # Sunburst behind the title.
    rays = []
    for i in range(18):
        a0 = 2 * math.pi * i / 18
        a1 = a0 + 2 * math.pi / 36
        rays.append(path([(0, 0), (260 * math.cos(a0), 260 * math.sin(a0)),
                          (260 * math.cos(a1), 260 * math.sin(a1))]))
    comp.add('sunburst', [draw(rays, [gradient([(0, GOLD, 0.35), (0.5, ORANGE, 0.12), (1, ORANGE, 0)],
                                               [0, 0], [260, 0], radial=True)])],
             p=list(title_centre), r=keys([(30, -40), (settle + 10, 0, OUT)]),
             s=scale2(keys([(50, 30), (80, 100, OUT)])), o=keys([(50, 0), (70, 100)]))

    # Spotlights criss-cross, then settle framing the title.
    beams = [  # source, final angle, swing, speed, phase, colour, length, width
        ((62, -8), -30, 38, 0.11, 0.0, GOLD, 280, 80),
        ((150, -8), -10, 30, 0.13, 1.7, ORANGE, 250, 70),
        ((263, -8), 10, 30, 0.12, 3.1, GOLD, 250, 70),
        ((351, -8), 30, 38, 0.10, 4.4, ORANGE, 280, 80),
        ((-12, 222), 222, 24, 0.09, 0.8, GOLD_LIGHT, 260, 64),
        ((425, 222), 138, 24, 0.09, 2.3, GOLD_LIGHT, 260, 64),
    ]
    for i, (src, final, swing, speed, phase, c, length, width) in enumerate(beams):
        def angle(t, final=final, swing=swing, speed=speed, phase=phase):
            fade = 1 - smooth(t / settle)
            return final + swing * fade * math.sin(speed * t + phase)
        comp.add('beam %d' % i, beam_shapes(length, width, c, 0.45), p=list(src),
                 r=sampled(angle, grid(0, settle, 14) + [frames - 1]),
                 o=keys([(2 + 3 * i, 0), (14 + 3 * i, 90)]))
    for src, _, _, _, _, c, _, _ in beams[:4]:
        comp.add('fixture', fixture_shapes(c), p=[src[0], 2], o=keys([(0, 0), (10, 100)]))

    # Marquee of bulbs around the title.
    mw, mh, mr = 318, 112, 26
    frame_shape = rect(mw, mh, list(title_centre), mr)
    comp.add('marquee', [
        draw([frame_shape], [stroke(ORANGE, 6, 45)], mods=[trim(0, keys([(64, 0), (86, 100, OUT)]))]),
        draw([frame_shape], [stroke(GOLD_LIGHT, 2)], mods=[trim(0, keys([(64, 0), (86, 100, OUT)]))]),
    ])
    bulb_sets = ([], [], [])
    for i, (x, y) in enumerate(rounded_rect_points(title_centre, mw, mh, mr, 14)):
        bulb_sets[i % 3].append((x, y))
    for j, pts in enumerate(bulb_sets):
        chase = [(0, 0, HOLD)]
        for step, t in enumerate(range(86, 122, 4)):
            chase.append((t, 100 if step % 3 == j else 25, HOLD))
        chase.append((122, 100))
        comp.add('bulbs %d' % j, [
            draw([ellipse(12, 12, p) for p in pts], [fill(GOLD, 30)]),
            draw([ellipse(5, 5, p) for p in pts], [fill(CREAM)]),
        ], o=keys(chase))

    # The letters slam in one by one, then a shine runs across.
    size = 72
    boxes, width = word_layout('KREL', title_centre, size)
    left = title_centre[0] - width / 2
    for n, (ch, x, y, w) in enumerate(boxes):
        t = 26 + 7 * n
        centre = [x + w / 2 + size * SLANT / 2, y + size / 2]
        face = letter_paths(ch, x, y, size)
        shade = letter_paths(ch, x, y, size, 3, 4)
        comp.add('letter ' + ch, [
            draw(face, [stroke(ORANGE, 9, 35)]),
            draw(shade, [fill('#6e2a04')]),
            draw(face, [gradient(GOLD_FACE, [0, y], [0, y + size]), stroke('#8a3a06', 1.5)]),
            draw(face, [shine_band(left - 120, left + width + 40, 92, 112, y, y + size)]),
        ], p=centre, a=centre,
            s=scale2(keys([(t, 190), (t + 7, 92, IN), (t + 11, 104), (t + 15, 100)])),
            o=keys([(t, 0), (t + 4, 100)]))
        comp.add('land sparkle', [draw([star4(14)], [fill(CREAM)])],
                 p=[x + w * 0.85, y + 6], s=scale2(keys([(t + 7, 0), (t + 11, 100), (t + 22, 0)])),
                 r=keys([(t + 7, 0, LIN), (t + 22, 90)]), ip=t, op=t + 24)

    add_bloom(comp, title_centre, keys([(55, 0), (58, 75, OUT), (72, 0)]), 54, 74)

    rnd = random.Random(3)
    for i in range(8):
        x = rnd.uniform(30, W - 30)
        y = rnd.choice([rnd.uniform(16, 38), rnd.uniform(156, 176)])
        t = 68 + 6 * i
        comp.add('twinkle', [draw([star4(rnd.uniform(7, 11))], [fill(CREAM)])], p=[x, y],
                 s=scale2(keys([(t, 0), (t + 7, 100), (t + 20, 0)])),
                 r=keys([(t, 0, LIN), (t + 20, 90)]), ip=t, op=t + 21)

    comp.add('fade in', [draw([rect(W, H, [CX, CY])], [fill('#000000')])],
             o=keys([(0, 100), (14, 0)]), op=15)
    return comp


def rounded_rect_points(centre, w, h, r, spacing):
    """Evenly spaced points along a rounded rectangle, clockwise from the top left."""
    cx, cy = centre
    straight_w, straight_h = w - 2 * r, h - 2 * r
    length = 2 * (straight_w + straight_h) + 2 * math.pi * r
    count = int(length // spacing)
    pts = []
    for i in range(count):
        d = length * i / count
        for seg in range(8):
            if seg % 2 == 0:
                seg_len = straight_w if seg % 4 == 0 else straight_h
            else:
                seg_len = math.pi * r / 2
            if d <= seg_len:
                break
            d -= seg_len
        side = seg // 2  # 0 top, 1 right, 2 bottom, 3 left
        corners = [(cx + w / 2 - r, cy - h / 2 + r), (cx + w / 2 - r, cy + h / 2 - r),
                   (cx - w / 2 + r, cy + h / 2 - r), (cx - w / 2 + r, cy - h / 2 + r)]
        if seg % 2 == 0:
            starts = [(cx - w / 2 + r, cy - h / 2), (cx + w / 2, cy - h / 2 + r),
                      (cx + w / 2 - r, cy + h / 2), (cx - w / 2, cy + h / 2 - r)]
            dirs = [(1, 0), (0, 1), (-1, 0), (0, -1)]
            sx, sy = starts[side]
            pts.append((sx + dirs[side][0] * d, sy + dirs[side][1] * d))
        else:
            ox, oy = corners[side]
            a = -math.pi / 2 + side * math.pi / 2 + d / r
            pts.append((ox + r * math.cos(a), oy + r * math.sin(a)))
    return pts


# --------------------------------------------------------------- vittoria

def trophy_shapes(t_shine):
    """A golden cup centred on (0, 0), about 128 px high."""
    bowl = path([(-48, -58), (48, -58), (10, 0), (-10, 0)], True,
                ins=[[0, 30], [0, 0], [22, -4], [0, 0]], outs=[[0, 0], [0, 30], [0, 0], [-22, -4]])
    stem = path([(-9, 0), (9, 0), (5, 14), (-5, 14)])
    knob = ellipse(24, 9, [0, 16])
    neck = path([(-5, 19), (5, 19), (13, 36), (-13, 36)])
    plate = rect(62, 10, [0, 41], 3)
    plinth = rect(82, 16, [0, 54], 2)
    handles = []
    for sx in (-1, 1):
        handles.append(path([(sx * 45, -50), (sx * 30, -18)], False,
                            ins=[[0, 0], [sx * 14, -6]], outs=[[sx * 34, -6], [0, 0]]))
    metal = [bowl, stem, knob, neck, plate]
    face = gradient([(0, '#a8560a', 1), (0.28, GOLD, 1), (0.45, '#fff5c8', 1), (0.62, '#ffc23a', 1),
                     (1, '#9a4d06', 1)], [-50, 0], [50, 0])
    shine = gradient([(0, WHITE, 0), (0.4, WHITE, 0), (0.5, WHITE, 0.8), (0.6, WHITE, 0), (1, WHITE, 0)],
                     [0, 0], [1, 0])
    pts_s, pts_e = [], []
    for t in t_shine:
        # Both rest positions keep the skewed band clear of the cup.
        pts_s += [(t, [-260, -60], SMOOTH), (t + 30, [170, -60], HOLD)]
        pts_e += [(t, [-200, 60], SMOOTH), (t + 30, [230, 60], HOLD)]
    shine['s'] = keys(pts_s)
    shine['e'] = keys(pts_e)
    return [
        draw(handles, [stroke('#8a4406', 10)]),
        draw(handles, [stroke(GOLD, 6)]),
        draw([plinth], [gradient([(0, '#5a2404', 1), (0.5, '#8a3c08', 1), (1, '#5a2404', 1)],
                                 [-41, 0], [41, 0])]),
        draw([rect(56, 5, [0, 54], 1)], [fill(GOLD_LIGHT, 80)]),
        draw(metal, [face, stroke('#8a4406', 1.2)]),
        draw([ellipse(96, 12, [0, -58])], [fill('#9a4a06'), stroke(GOLD_LIGHT, 2.5)]),
        draw([star5(13)], [fill(CREAM)], p=[0, -32]),
        draw(metal, [shine]),
    ]


def add_burst(comp, rnd, t, x, y, c):
    """A firework: rocket trail, flash, streaks flying out and sparks left hanging."""
    n = rnd.choice((11, 12, 13, 14))
    radius = rnd.uniform(40, 60)
    turn = rnd.uniform(0, 2 * math.pi / n)
    rise = [rnd.uniform(-30, 30), H + 4 - y]
    streaks, sparks = [], []
    for i in range(n):
        a = turn + 2 * math.pi * i / n
        r = radius * (1 if i % 2 == 0 else 0.84)
        tip = (r * math.cos(a), r * math.sin(a))
        streaks.append(path([(0, 0), tip], False))
        sparks.append(ellipse(5, 5, tip))
    comp.add('burst', [
        draw([path([rise, (0, 0)], False)], [stroke(GOLD_LIGHT, 1.6, 80)],
             mods=[trim(keys([(t - 8, 0), (t, 100)], IN), keys([(t - 16, 0), (t, 100)], OUT))]),
        draw([ellipse(44)], [glow(c, 22)], s=scale2(keys([(t, 0), (t + 4, 150, OUT), (t + 14, 0)]))),
        draw(streaks, [stroke(c, 2)],
             mods=[trim(keys([(t + 2, 0), (t + 26, 100)], OUT), keys([(t, 8), (t + 20, 100)], OUT))]),
        draw(sparks, [fill(c)], s=scale2(keys([(t, 8), (t + 20, 100)], OUT))),
    ], p=keys([(t + 12, [x, y]), (t + 46, [x, y + 14])], IN),
        o=keys([(t + 24, 100), (t + 46, 0)]), ip=max(0, t - 16), op=t + 47)


def make_victory():
    frames = 450
    comp = Comp('vittoria', frames)
    add_background(comp, warm=True)
    centre = (CX, 100)

    rays = []
    for i in range(20):
        a0 = 2 * math.pi * i / 20
        a1 = a0 + 2 * math.pi / 40
        rays.append(path([(0, 0), (300 * math.cos(a0), 300 * math.sin(a0)),
                          (300 * math.cos(a1), 300 * math.sin(a1))]))
    comp.add('sunburst', [draw(rays, [gradient([(0, GOLD, 0.34), (0.45, ORANGE, 0.12), (1, ORANGE, 0)],
                                               [0, 0], [300, 0], radial=True)])],
             p=list(centre), r=keys([(0, 0, LIN), (frames, 72)]),
             s=scale2(keys([(4, 20), (28, 100, OUT)])), o=keys([(0, 0), (12, 100)]))

    # Fast sweeping spotlights.
    beams = [((40, -8), -12, 30, GOLD), ((150, -8), 0, 26, ORANGE), ((263, -8), 0, 26, GOLD),
             ((373, -8), 12, 30, ORANGE)]
    for i, (src, base, swing, c) in enumerate(beams):
        n = 9 + i % 2 * 2
        def angle(t, base=base, swing=swing, n=n, i=i):
            return base + swing * math.cos(2 * math.pi * n * t / frames + i * math.pi / 2)
        times = [(k - i / 2) * frames / (2 * n) for k in range(2 * n + 3)]
        comp.add('beam %d' % i, beam_shapes(270, 76, c, 0.4), p=list(src),
                 r=sampled(angle, [0, frames] + [t for t in times if 0 < t < frames]))

    rnd = random.Random(2024)
    burst_colours = [GOLD, ORANGE, '#ffd24d', GOLD_LIGHT, '#ff6a2a']
    t = 14
    while t < frames - 30:
        side = rnd.choice((-1, 1))
        x = CX + side * rnd.uniform(110, 180)
        y = rnd.uniform(30, 95)
        add_burst(comp, rnd, t, x, y, rnd.choice(burst_colours))
        t += rnd.randint(26, 38)

    # Shock rings from the trophy.
    for t in (18, 130, 250, 370):
        comp.add('shock ring', [draw([ellipse(keys([(t, [60, 60]), (t + 26, [420, 420])], OUT))],
                                     [stroke(GOLD_LIGHT, 3)])],
                 p=list(centre), o=keys([(t, 90), (t + 26, 0)]), ip=t, op=t + 27)

    # Big golden ring with flashing bulbs.
    ring_in = scale2(keys([(6, 0), (20, 112, OUT), (28, 100)]))
    comp.add('ring', [
        draw([ellipse(164)], [gradient([(0, '#1b3da8', 0.7), (1, '#071452', 0.92)], [0, 0], [82, 0],
                                       radial=True)]),
        draw([ellipse(168)], [stroke(ORANGE, 16, 30)]),
        draw([ellipse(168)], [stroke('#8a4406', 10)]),
        draw([ellipse(168)], [stroke(GOLD, 7)]),
        draw([ellipse(171)], [stroke(GOLD_LIGHT, 1.5)]),
    ], p=list(centre), s=ring_in)
    bulbs = ([], [])
    for i in range(20):
        a = 2 * math.pi * i / 20
        bulbs[i % 2].append((84 * math.cos(a), 84 * math.sin(a)))
    for j in range(2):
        flash = [(0, 100, HOLD)]
        for step, t in enumerate(range(28, frames, 8)):
            flash.append((t, 100 if step % 2 == j else 20, HOLD))
        flash.append((frames, 100))
        comp.add('ring bulbs %d' % j, [group([
            draw([ellipse(11, 11, p) for p in bulbs[j]], [fill(GOLD, 40)]),
            draw([ellipse(5, 5, p) for p in bulbs[j]], [fill(CREAM)]),
        ], o=keys(flash))], p=list(centre), s=ring_in, r=keys([(0, 0, LIN), (frames, 60)]))

    # The trophy rises into the ring and bobs gently.
    bob = [(0, [CX, 160]), (22, [CX, 104], OUT)]
    for k, t in enumerate(range(60, frames, 60)):
        bob.append((t, [CX, 104 - 3 if k % 2 == 0 else 104]))
    comp.add('trophy', trophy_shapes([40, 140, 240, 340]), p=keys(bob),
             s=scale2(keys([(0, 20), (18, 108, OUT), (28, 100)])), o=keys([(0, 0), (6, 100)]))

    add_bloom(comp, centre, keys([(16, 0), (20, 85, OUT), (36, 0)]), 15, 37)

    # Sparkles round the trophy.
    for i in range(8):
        a = 2 * math.pi * i / 8 + rnd.uniform(-0.2, 0.2)
        r = rnd.uniform(62, 98)
        x, y = centre[0] + r * 1.2 * math.cos(a), centre[1] + r * 0.9 * math.sin(a)
        t = 24 + rnd.randint(0, 40)
        sc = [(0, 0)]
        while t < frames - 20:
            sc += [(t, 0), (t + 6, 100), (t + 18, 0)]
            t += rnd.randint(60, 120)
        comp.add('sparkle', [draw([star4(rnd.uniform(6, 10))], [fill(CREAM)])], p=[x, y],
                 s=scale2(keys(sc)), r=keys([(0, 0, LIN), (frames, 720)]))

    # Confetti rain in front of everything.
    confetti_colours = [GOLD, GOLD_LIGHT, ORANGE, CREAM, '#ffb000']
    pieces = []
    for i in range(28):
        x = rnd.uniform(5, W - 5)
        drift = rnd.uniform(-30, 30)
        duration = rnd.uniform(130, 190)
        t = rnd.uniform(0, 70) if i < 20 else rnd.uniform(-duration, 0)
        pos = []
        while t < frames:
            pos += [(t, [x, -12], LIN), (t + duration, [x + drift, H + 12], HOLD)]
            t += duration + 1
        spin = rnd.choice((-1, 1)) * rnd.uniform(200, 500)
        flip = [(0, [100, 100])]
        if i % 3 == 0:  # a third of the pieces also tumble; the rest only spin, to save keys
            flip_period = rnd.uniform(44, 72)
            flip = [(k * flip_period / 2, [100 if k % 2 == 0 else -100, 100])
                    for k in range(int(frames / (flip_period / 2)) + 2)]
        w, h = rnd.choice(((3, 7), (4, 6), (5, 3.5), (3.5, 8)))
        piece = draw([rect(w, h)], [fill(rnd.choice(confetti_colours))], s=keys(flip))
        pieces.append(group([piece], p=keys(pos), r=keys([(0, rnd.uniform(0, 180), LIN),
                                                          (frames, spin)])))
    for k in range(0, len(pieces), 12):
        comp.add('confetti', pieces[k:k + 12])
    return comp


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    for name, build in (('studio', make_studio), ('supersorteo', make_title), ('vittoria', make_victory)):
        text = build().json()
        with open(os.path.join(out_dir, name + '.json'), 'w', encoding='utf-8') as f:
            f.write(text)
        print('%s.json: %d bytes' % (name, len(text)))


if __name__ == '__main__':
    main()
