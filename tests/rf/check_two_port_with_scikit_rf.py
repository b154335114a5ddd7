#!/usr/bin/python3
"""The network two-port export against scikit-rf.

Runs the case writer (its path is the argument) into a temporary directory;
for every case builds the same elements with scikit-rf (lumped elements and
lines of its media, cascaded with **: the last element at port 1, element 1
at port 2), reads the program's .s2p with scikit-rf's Touchstone reader and
compares. The reference works with numpy's pi where the program keeps its
stored 3.1415927, so the two agree to about 1e-8: an entry may differ by
1e-7 of the largest entry of the reference matrix at that frequency.
The .s1p beside it, the program's two-port terminated in the load
LOAD, must be scikit-rf's connection of the exported .s2p to that load to
1e-12.
"""
import subprocess
import sys
import tempfile

import numpy
numpy.complex = complex  # scikit-rf 0.15 still names it
import numpy as np  # noqa: E402
import skrf  # noqa: E402
from skrf.media import DefinedGammaZ0  # noqa: E402

TOLERANCE = 1e-7
TERMINATED_TOLERANCE = 1e-12
LOAD = 0.3 - 0.4j  # as the case writer's
DB_PER_NEPER = 8.68589


def element_network(media, frequency, z0, light_speed, kind, conn, main, aux, velocity, attenuation):
    f_hz = frequency.f
    if kind == 'Z':
        z = main + 1j * aux
        if conn == 'S':
            return media.resistor(z)
        return media.shunt(media.load((z - z0) / (z + z0)))
    if kind == 'L':
        return media.inductor(main * 1e-6) if conn == 'S' else media.shunt_inductor(main * 1e-6)
    if kind == 'C':
        return media.capacitor(main * 1e-12) if conn == 'S' else media.shunt_capacitor(main * 1e-12)
    # A line: its own impedance at its ports, then referred to z0. Phase and
    # loss both run over the effective length, the length over the velocity
    # factor.
    gamma = attenuation / DB_PER_NEPER + 1j * 2 * np.pi * f_hz / (light_speed * 1e6)
    own = DefinedGammaZ0(frequency, z0=aux, Z0=aux, gamma=gamma)
    effective = main / velocity
    if conn == '0':
        section = own.line(effective, unit='m')
        section.renormalize(z0)
        return section
    stub = own.delay_open(effective, unit='m') if conn in '13' else own.delay_short(effective, unit='m')
    z_stub = stub.z[:, 0, 0]
    if conn in '12':
        return media.resistor(z_stub)
    return media.shunt(media.load((z_stub - z0) / (z_stub + z0)))


def reference(description, frequency):
    z0, light_speed = (float(v) for v in description[0].split())
    media = DefinedGammaZ0(frequency, z0=z0, Z0=z0, gamma=1j)
    chain = None
    for line in description[1:]:
        kind, conn, *values = line.split()
        element = element_network(media, frequency, z0, light_speed, kind, conn, *(float(v) for v in values))
        chain = element if chain is None else element ** chain
    return chain, z0


def main():
    writer = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as directory:
        count = int(subprocess.run([writer, directory], check=True, capture_output=True, text=True).stdout)
        if count == 0:
            print('no cases written')
            return 1
        for i in range(count):
            with open(f'{directory}/case-{i}.txt') as f:
                description = f.read().splitlines()
            exported = skrf.Network(f'{directory}/case-{i}.s2p')
            expected, z0 = reference(description, exported.frequency)
            if not np.allclose(exported.z0, z0, rtol=0, atol=0):
                print(f'case {i}: reference impedance {exported.z0[0]} instead of {z0}')
                failures += 1
            for k, f_hz in enumerate(exported.f):
                got, want = exported.s[k], expected.s[k]
                worst = np.max(np.abs(got - want)) / np.max(np.abs(want))
                if not worst <= TOLERANCE:
                    print(f'case {i} at {f_hz / 1e6} MHz: relative difference {worst:.3g}\n'
                          f'  program {got.ravel()}\n  skrf    {want.ravel()}')
                    failures += 1
            terminated = skrf.Network(f'{directory}/case-{i}.s1p')
            load = DefinedGammaZ0(exported.frequency, z0=z0, Z0=z0, gamma=1j).load(LOAD)
            expected_gamma = (exported ** load).s[:, 0, 0]
            difference = np.max(np.abs(terminated.s[:, 0, 0] - expected_gamma))
            if not (np.allclose(terminated.f, exported.f, rtol=0, atol=0) and difference <= TERMINATED_TOLERANCE):
                print(f'case {i}: terminated two-port differs by {difference:.3g}')
                failures += 1
        print(f'{count} networks compared, {failures} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
