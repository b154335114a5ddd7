#!/usr/bin/python3
"""Touchstone files of known circuits in every form, and the check of the
reader against scikit-rf on them.

    make_touchstone_cases.py OUT_DIR [--probe TOUCHSTONE_PROBE]

writes small files (a series RLC load and an unsymmetric T two-port, 1 to 13
points) into OUT_DIR: S, Y and Z; DB, MA and RI; versions 1.1 and 2.0; every
frequency unit; references 50 and 75 (1.1's "R 75", 2.0's [Reference] 75);
comments, CR LF, upper and lower case and values spread over lines. With
--probe it runs the probe on each file and compares its reflections, at every
point, between points, at the edges and beyond them, referred to several z0,
with scikit-rf's: skrf.Network(file) where scikit-rf 0.15 reads the form
itself (S-parameter files, options in the usual order, no [Reference] and no
[Two-Port Data Order]), otherwise a Network built by scikit-rf's own z2s/y2s
from the numbers written; then the port-1 network's interpolate(...,
kind='linear') and renormalize(z0). Beyond the points scikit-rf refuses to
interpolate, and the probe must say "undefined". Run with Debian's
/usr/bin/python3 (python3-scikit-rf, python3-scipy, python3-numpy).
"""
import math
import os
import subprocess
import sys

import numpy

numpy.complex = complex  # scikit-rf 0.15 still uses the alias numpy 1.24 removed
import skrf  # noqa: E402

TOLERANCE = 1e-12
UNITS = {"Hz": 1.0, "kHz": 1e3, "MHz": 1e6, "GHz": 1e9}
Z0S = (50.0, 75.0, 30.0)


def rlc_impedance(f):
    """A series RLC load: 30 ohms, 100 nH, 10 pF."""
    w = 2 * math.pi * f
    return complex(30.0, w * 100e-9 - 1 / (w * 10e-12))


def tee_impedances(f):
    """A T network (series 20 ohm + 80 nH at port 1, shunt 15 ohm + 20 pF,
    series 40 ohm at port 2) with 10 ohms more in Z21 than in Z12, so that the
    two differ."""
    w = 2 * math.pi * f
    z1 = complex(20.0, w * 80e-9)
    z3 = complex(15.0, -1 / (w * 20e-12))
    z2 = complex(40.0, 0.0)
    return numpy.array([[z1 + z3, z3], [z3 + 10.0, z2 + z3]])


def parameter_values(parameter, z, references, version):
    """The file's values for impedance matrix z (ports x ports): S in the
    references, Z and Y normalised to the reference in 1.1, in ohms and
    siemens in 2.0."""
    zz = z.reshape(1, *z.shape)
    if parameter == "S":
        return skrf.network.z2s(zz, numpy.array(references))[0]
    r = references[0]
    if parameter == "Z":
        return z / r if version == "1.1" else z
    y = numpy.linalg.inv(z)
    return y * r if version == "1.1" else y


def pair_text(value, fmt):
    if fmt == "RI":
        return [repr(value.real), repr(value.imag)]
    angle = math.degrees(math.atan2(value.imag, value.real))
    magnitude = abs(value)
    if fmt == "MA":
        return [repr(magnitude), repr(angle)]
    return [repr(20 * math.log10(magnitude)), repr(angle)]


def pair_value(words, fmt):
    a, b = float(words[0]), float(words[1])
    if fmt == "RI":
        return complex(a, b)
    magnitude = a if fmt == "MA" else 10 ** (a / 20)
    return magnitude * numpy.exp(1j * math.pi / 180 * b)


def file_order(ports):
    """Matrix indices in the order a point's values are written: 11 21 12 22
    for two ports, 1.1's order and 2.0's [Two-Port Data Order] 21_12."""
    return [(0, 0)] if ports == 1 else [(0, 0), (1, 0), (0, 1), (1, 1)]


class Case:
    def __init__(self, name, ports, parameter, fmt, version, unit, reference, points, layout):
        self.name, self.ports, self.parameter, self.fmt = name, ports, parameter, fmt
        self.version, self.unit, self.reference, self.points, self.layout = version, unit, reference, points, layout
        extension = "s%dp" % ports if version == "1.1" else "ts"
        self.file_name = "%s.%s" % (name, extension)

    @property
    def skrf_reads(self):
        # scikit-rf 0.15 reads S-parameter files only, takes z0 from the
        # option line (never [Reference]) and knows no [Two-Port Data Order].
        return self.parameter == "S" and (self.version == "1.1" or self.ports == 1) and "reference" not in self.layout

    def write(self, directory):
        mult = UNITS[self.unit]
        start, stop = 50e6, 250e6
        lines, self.frequencies, self.matrices = [], [], []
        if "comments" in self.layout:
            lines.append("! %s, generated from a known circuit" % self.name)
        unit = self.unit.upper() if "upper" in self.layout else self.unit.lower()
        option = "# %s %s %s" % (unit, self.parameter, self.fmt)
        option = option.upper() if "upper" in self.layout else option.lower()
        if "reference" not in self.layout:
            option += " R %s" % repr(self.reference)
        if self.version == "2.0":
            lines += ["[Version] 2.0", option, "[Number of Ports] %d" % self.ports]
            if self.ports == 2:
                lines.append("[Two-Port Data Order] 21_12")
            lines.append("[Number of Frequencies] %d" % self.points)
            if "reference" in self.layout:
                lines.append("[Reference] " + " ".join([repr(self.reference)] * self.ports))
            lines.append("[Network Data]")
        else:
            lines.append(option)
        for i in range(self.points):
            # Points closer together at the start: the interpolation must
            # find its segment, not assume equal steps.
            f_hz = start + (stop - start) * (i / max(1, self.points - 1)) ** 1.5
            f_text = repr(f_hz / mult)
            f = float(f_text) * mult  # what a reader gets back
            z = numpy.array([[rlc_impedance(f)]]) if self.ports == 1 else tee_impedances(f)
            values = parameter_values(self.parameter, z, [self.reference] * self.ports, self.version)
            words = [f_text]
            for (row, column) in file_order(self.ports):
                words += pair_text(values[row, column], self.fmt)
            self.frequencies.append(f)
            self.matrices.append(self.read_back(words))
            tail = "  ! point %d" % (i + 1) if "comments" in self.layout else ""
            if "spread" in self.layout:
                lines += [words[0], " ".join(words[1:3]) + tail] + ([" ".join(words[3:])] if len(words) > 3 else [])
            else:
                lines.append(" ".join(words) + tail)
        if self.version == "2.0":
            lines.append("[End]")
        end = "\r\n" if "crlf" in self.layout else "\n"
        with open(os.path.join(directory, self.file_name), "w", newline="") as out:
            out.write(end.join(lines) + end)

    def read_back(self, words):
        """The matrix the written words stand for, as the file's parameter."""
        values = numpy.zeros((self.ports, self.ports), dtype=complex)
        for k, (row, column) in enumerate(file_order(self.ports)):
            values[row, column] = pair_value(words[1 + 2 * k: 3 + 2 * k], self.fmt)
        return values

    def values_network(self):
        """The network of the numbers written, through scikit-rf's z2s and
        y2s, with port 1 alone."""
        values = numpy.array(self.matrices)
        z0 = numpy.array([self.reference] * self.ports)
        scale = self.reference if self.version == "1.1" else 1
        if self.parameter == "S":
            s = values
        elif self.parameter == "Z":
            s = skrf.network.z2s(values * scale, z0)
        else:
            s = skrf.network.y2s(values / scale, z0)
        network = skrf.Network(frequency=skrf.Frequency.from_f(self.frequencies, unit="hz"), s=s, z0=z0)
        return network.s11 if self.ports == 2 else network

    def skrf_network(self, directory):
        """The file's network as scikit-rf has it, with port 1 alone."""
        if not self.skrf_reads:
            return self.values_network()
        network = skrf.Network(os.path.join(directory, self.file_name))
        return network.s11 if self.ports == 2 else network

    def queries(self):
        f = self.frequencies
        inside = list(f) + [(a + b) / 2 for a, b in zip(f, f[1:])] + [a + (b - a) * 0.1 for a, b in zip(f, f[1:])]
        outside = [0.0, f[0] * (1 - 1e-9), f[-1] * (1 + 1e-9), 2 * f[-1]]
        return inside, outside


def expected_reflections(network, frequencies, z0):
    """scikit-rf's linear interpolation referred to z0; None where it refuses."""
    out = []
    for f in frequencies:
        try:
            if network.frequency.npoints == 1:
                if f != network.frequency.f[0]:
                    raise ValueError("a one-point network is known at its frequency only")
                n = network.copy()
            else:
                n = network.interpolate(skrf.Frequency.from_f([f], unit="hz"), kind="linear")
            n.renormalize(z0)
            out.append(complex(n.s[0, 0, 0]))
        except ValueError:
            out.append(None)
    return out


def cases():
    out = []
    forms = [(p, f) for p in ("S", "Y", "Z") for f in ("DB", "MA", "RI")]
    layouts = ["", "comments", "crlf", "upper", "spread", "comments crlf upper"]
    units = list(UNITS)
    k = 0
    for ports in (1, 2):
        for version in ("1.1", "2.0"):
            for parameter, fmt in forms:
                reference = 75.0 if k % 3 == 1 else 50.0
                layout = layouts[k % len(layouts)]
                if reference == 75.0 and version == "2.0":
                    layout += " reference"
                name = "%s_%dport_v%s_%s_%s_%s" % ("rlc" if ports == 1 else "tee", ports, version, parameter, fmt,
                                                  units[k % 4])
                out.append(Case(name, ports, parameter, fmt, version, units[k % 4], reference, 5 + k % 9, layout))
                k += 1
    out.append(Case("rlc_1port_one_point", 1, "S", "RI", "1.1", "MHz", 50.0, 1, ""))
    out.append(Case("tee_2port_one_point", 2, "Z", "MA", "2.0", "GHz", 75.0, 1, "reference"))
    return out


def close(a, b):
    return abs(a - b) <= TOLERANCE * max(1.0, abs(b))


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    directory = args[0]
    probe = args[args.index("--probe") + 1] if "--probe" in args else None
    os.makedirs(directory, exist_ok=True)
    all_cases = cases()
    for case in all_cases:
        case.write(directory)
    if not probe:
        print("wrote %d files in %s" % (len(all_cases), directory))
        return
    failures, compared = [], 0
    for case in all_cases:
        network = case.skrf_network(directory)
        if case.skrf_reads and not numpy.allclose(case.values_network().s, network.s, rtol=0, atol=TOLERANCE):
            # The generator and scikit-rf's reader must agree on what was written.
            failures.append("%s: scikit-rf reads other values than were written" % case.file_name)
        inside, outside = case.queries()
        for z0 in Z0S:
            run = subprocess.run([probe, os.path.join(directory, case.file_name), repr(z0)] +
                                 [repr(f) for f in inside + outside], capture_output=True, text=True)
            lines = run.stdout.splitlines()
            if run.returncode != 0 or not lines or not lines[0].startswith("read "):
                failures.append("%s: the probe says %r %s" % (case.file_name, lines[:1], run.stderr.strip()))
                break
            head = lines[0].split()
            if int(head[1]) != case.points or int(head[2]) != case.ports or float(head[3]) != case.reference:
                failures.append("%s: read as %s" % (case.file_name, lines[0]))
            expected = expected_reflections(network, inside + outside, z0)
            for f, want, got in zip(inside + outside, expected, lines[1:]):
                compared += 1
                if want is None:
                    if got != "undefined":
                        failures.append("%s at %r Hz, z0 %r: %s where scikit-rf has none" %
                                        (case.file_name, f, z0, got))
                    continue
                if got == "undefined":
                    failures.append("%s at %r Hz, z0 %r: undefined, scikit-rf %r" % (case.file_name, f, z0, want))
                    continue
                re, im = (float(x) for x in got.split())
                if not close(complex(re, im), want):
                    failures.append("%s at %r Hz, z0 %r: %r, scikit-rf %r" % (case.file_name, f, z0,
                                                                             complex(re, im), want))
            if len(lines) - 1 != len(inside + outside):
                failures.append("%s: %d answers for %d frequencies" % (case.file_name, len(lines) - 1,
                                                                      len(inside + outside)))
    for failure in failures[:40]:
        print(failure)
    skrf_read = sum(1 for c in all_cases if c.skrf_reads)
    print("%d files (%d read by scikit-rf itself), %d reflections compared, %d differ" %
          (len(all_cases), skrf_read, compared, len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
