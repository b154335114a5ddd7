#!/usr/bin/python3
"""The exports of a network on a measured load against scikit-rf.

Writes a measured load (a Touchstone one-port of a series R-L-C in a 75 ohm
reference) into a temporary directory, runs velmora-headless there (its path
is the argument) with that load, a network of a series L, a parallel C and a
line in cascade, and ctrl-E; then, with scikit-rf, connects port 2 of the
exported network two-port to the measured load referred to the chart's z0
and compares the result with the exported end point: they must agree to
1e-12, at every frequency of the export (those of the measured load).
"""
import os
import subprocess
import sys
import tempfile

import numpy
numpy.complex = complex  # scikit-rf 0.15 still names it
import numpy as np  # noqa: E402
import skrf  # noqa: E402

TOLERANCE = 1e-12
Z0 = 50.0
KEYS = ('ex50<Enter>145<Enter>'
        '<F8>L0.022<Enter>S<F8>C43.9<Enter>P<F8>T0.1<Enter>75<Enter>0.66<Enter>0.1<Enter>0'
        '<Ctrl-E>')


def write_load(path):
    f_mhz = np.linspace(130, 160, 21)
    w = 2 * np.pi * f_mhz * 1e6
    z = 12 + 1j * (w * 40e-9 - 1 / (w * 30e-12))
    s = (z - 75) / (z + 75)
    with open(path, 'w') as out:
        out.write('! a series R-L-C, 75 ohm reference\n# MHz S RI R 75\n')
        for f, v in zip(f_mhz, s):
            out.write('%.17g %.17g %.17g\n' % (f, v.real, v.imag))


def main():
    headless = sys.argv[1]
    with tempfile.TemporaryDirectory() as d:
        write_load(os.path.join(d, 'ant.s1p'))
        run = subprocess.run([headless, '--dir', d, '--load', 'ant.s1p', '--keys-text', KEYS],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print('velmora-headless failed:', run.stdout, run.stderr)
            return 1
        network = skrf.Network(os.path.join(d, 'velmora-network-001.s2p'))
        end = skrf.Network(os.path.join(d, 'velmora-sweep-001.s1p'))
        load = skrf.Network(os.path.join(d, 'ant.s1p'))
        load.renormalize(Z0)
        if len(end.f) != len(load.f) or np.max(np.abs(end.f - load.f)) > 1e-3:
            print('the export is not over the measured load\'s frequencies:', end.f, load.f)
            return 1
        terminated = skrf.connect(network, 1, load, 0)
        worst = np.max(np.abs(terminated.s[:, 0, 0] - end.s[:, 0, 0]))
        print('points %d, worst |difference| %.3g' % (len(end.f), worst))
        if not worst <= TOLERANCE:
            return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
