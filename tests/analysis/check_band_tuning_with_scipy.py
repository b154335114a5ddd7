#!/usr/bin/python3
"""Band tuning ("&") against SciPy's global optimiser.

For a table of networks and bands, runs velmora-headless (its path is the
argument) on a key script that builds the network and presses "&", reads
the element values it leaves (--state), and works out the worst |gamma| of
the end point over the band with those values from closed forms written
here (lumped elements, lines and stubs as impedance transforms, a measured
load interpolated from its file). SciPy's differential evolution, from
several seeds and each result polished with Nelder-Mead, searches the same
values within the same bounds (a factor of 10 either side of the start, on
a log scale) for the same worst |gamma|; the program's must be within 1 %
of the best SciPy finds, and never worse than the start's.

The closed forms are first checked against the program itself: the end
point at f0 that --state reports must be the one they give for the values
the program leaves.
"""
import json
import os
import subprocess
import sys
import tempfile

import numpy as np
from scipy.optimize import differential_evolution, minimize

PI = 3.1415927          # pi as the program stores it
LIGHT = 299.792         # metre times MHz
NEPER_DB = 8.68589
Z0 = 50.0
F0 = 145.0
RELATIVE = 0.01
SEEDS = (1, 2, 3)

START = 'ex50<Enter>145<Enter>'


def start_impedance(r, x):
    return 'II%g<Enter>X%g<Enter>' % (r, x)


def lumped(kind, value, conn):
    return '<F8>%s%g<Enter>%s' % (kind, value, conn)


def line(length, zt, vf, att, conn):
    return '<F8>T%g<Enter>%g<Enter>%g<Enter>%g<Enter>%s' % (length, zt, vf, att, conn)


def band_keys(low, high, points):
    return '&%g<Enter>%g<Enter>%d<Enter>' % (low, high, points)


# A measured load: a series R-L-C in a 75 ohm reference, 21 points.
LOAD_MHZ = np.linspace(125, 165, 21)


def load_s11():
    w = 2 * np.pi * LOAD_MHZ * 1e6
    z = 18 + 1j * (w * 60e-9 - 1 / (w * 25e-12))
    return (z - 75) / (z + 75)


def write_load(path):
    with open(path, 'w') as out:
        out.write('! a series R-L-C, 75 ohm reference\n# MHz S RI R 75\n')
        for f, v in zip(LOAD_MHZ, load_s11()):
            out.write('%.17g %.17g %.17g\n' % (f, v.real, v.imag))


# name, setup keys, elements (kind, conn, value, Zt, vf, dB/m) in chain
# order, band (low, high, points), measured load or not.
CASES = [
    ('L match', start_impedance(10, 0) + lumped('L', 0.03, 'S') + lumped('C', 30, 'P'),
     [('L', 'S', 0.03), ('C', 'P', 30)], (130, 160, 21), False),
    ('pi of three', start_impedance(200, 40) + lumped('C', 10, 'P') + lumped('L', 0.1, 'S') + lumped('C', 20, 'P'),
     [('C', 'P', 10), ('L', 'S', 0.1), ('C', 'P', 20)], (135, 155, 11), False),
    ('T of three', start_impedance(5, -10) + lumped('L', 0.02, 'S') + lumped('C', 60, 'P') + lumped('L', 0.05, 'S'),
     [('L', 'S', 0.02), ('C', 'P', 60), ('L', 'S', 0.05)], (120, 170, 26), False),
    ('line and stub', start_impedance(100, -50) + line(0.3, 50, 0.66, 0.1, '0') + line(0.1, 50, 0.66, 0, '3'),
     [('T', '0', 0.3, 50, 0.66, 0.1), ('T', '3', 0.1, 50, 0.66, 0)], (140, 150, 11), False),
    ('lines and C', start_impedance(30, 40) + line(0.5, 75, 0.8, 0.2, '0') + line(0.2, 60, 0.7, 0, '2')
     + lumped('C', 8, 'P'),
     [('T', '0', 0.5, 75, 0.8, 0.2), ('T', '2', 0.2, 60, 0.7, 0), ('C', 'P', 8)], (125, 165, 21), False),
    ('measured load', lumped('C', 40, 'S') + lumped('L', 0.08, 'P') + lumped('C', 15, 'P'),
     [('C', 'S', 40), ('L', 'P', 0.08), ('C', 'P', 15)], (130, 160, 31), True),
]


def tanh_gamma_l(length, vf, att, f):
    le = length / vf
    gamma = att / NEPER_DB + 1j * 2 * PI * f / LIGHT
    return np.tanh(gamma * le)


def after(z, element, value, f):
    """The impedance after one element, from the impedance z before it."""
    kind, conn = element[0], element[1]
    w = 2 * PI * f
    if kind == 'L':
        ze = 1j * w * value
    elif kind == 'C':
        ze = 1 / (1j * w * value * 1e-6)
    else:
        zt, vf, att = element[3], element[4], element[5]
        t = tanh_gamma_l(value, vf, att, f)
        if conn == '0':
            return zt * (z + zt * t) / (zt + z * t)
        ze = zt / t if conn in '13' else zt * t
        conn = 'S' if conn in '12' else 'P'
    return z + ze if conn == 'S' else 1 / (1 / z + 1 / ze)


def band_worst(elements, values, frequencies, starts):
    worst = 0.0
    for f, g0 in zip(frequencies, starts):
        z = Z0 * (1 + g0) / (1 - g0)
        for e, v in zip(elements, values):
            z = after(z, e, v, f)
        g = abs((z - Z0) / (z + Z0))
        if not np.isfinite(g):
            return np.inf
        worst = max(worst, g)
    return worst


def end_gamma(elements, values, f, g0):
    z = Z0 * (1 + g0) / (1 - g0)
    for e, v in zip(elements, values):
        z = after(z, e, v, f)
    return (z - Z0) / (z + Z0)


def load_start(frequencies):
    s = load_s11()
    re = np.interp(frequencies, LOAD_MHZ, s.real)
    im = np.interp(frequencies, LOAD_MHZ, s.imag)
    z = 75 * (1 + (re + 1j * im)) / (1 - (re + 1j * im))
    return (z - Z0) / (z + Z0)


def scipy_best(elements, start_values, frequencies, starts):
    start_values = np.array(start_values, dtype=float)

    def worst_at(x):
        return band_worst(elements, start_values * 10.0 ** np.asarray(x), frequencies, starts)

    bounds = [(-1.0, 1.0)] * len(start_values)
    best = worst_at(np.zeros(len(start_values)))
    for seed in SEEDS:
        de = differential_evolution(worst_at, bounds, seed=seed, tol=1e-10, maxiter=400, polish=True)
        nm = minimize(lambda x: worst_at(np.clip(x, -1, 1)), de.x, method='Nelder-Mead',
                      options={'xatol': 1e-10, 'fatol': 1e-14, 'maxiter': 4000})
        best = min(best, de.fun, worst_at(np.clip(nm.x, -1, 1)))
    return best


def run_case(headless, directory, case):
    name, setup, elements, band, with_load = case
    keys = START + setup + band_keys(*band)
    command = [headless, '--dir', directory, '--keys-text', keys, '--state', os.path.join(directory, 'state.json')]
    if with_load:
        command += ['--load', 'ant.s1p']
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        print(name, ': velmora-headless failed:', run.stdout, run.stderr)
        return False
    with open(os.path.join(directory, 'state.json')) as f:
        state = json.load(f)
    values = [e['mainValue'] for e in state['elements']]
    frequencies = np.linspace(band[0], band[1], band[2])
    if with_load:
        starts = load_start(frequencies)
        start_f0 = load_start(np.array([F0]))[0]
    else:
        start_f0 = state['nodes'][0]['gammaRe'] + 1j * state['nodes'][0]['gammaIm']
        starts = np.full(len(frequencies), start_f0)
    # The closed forms describe the program's network.
    model_end = end_gamma(elements, values, F0, start_f0)
    program_end = state['endGammaRe'] + 1j * state['endGammaIm']
    if not abs(model_end - program_end) < 1e-9:
        print(name, ': the closed forms give', model_end, 'at f0, the program', program_end)
        return False
    start_values = [e[2] for e in elements]
    start_worst = band_worst(elements, start_values, frequencies, starts)
    program_worst = band_worst(elements, values, frequencies, starts)
    reference = scipy_best(elements, start_values, frequencies, starts)
    inside = all(s / 10 * (1 - 1e-12) <= v <= s * 10 * (1 + 1e-12) for s, v in zip(start_values, values))
    ok = inside and program_worst <= start_worst and program_worst <= reference * (1 + RELATIVE)
    print('%-14s start %.6f  program %.6f  scipy %.6f  %s' %
          (name, start_worst, program_worst, reference, 'ok' if ok else 'FAILED'))
    if not inside:
        print('  values outside a factor of 10 of the start:', values)
    return ok


def main():
    headless = sys.argv[1]
    ok = True
    with tempfile.TemporaryDirectory() as d:
        write_load(os.path.join(d, 'ant.s1p'))
        for case in CASES:
            ok = run_case(headless, d, case) and ok
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
