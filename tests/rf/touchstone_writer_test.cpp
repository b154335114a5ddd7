// The export files' bytes: the Touchstone one-port and two-port files and
// the sweep table, with undefined points, and numbers that read back to the
// same doubles.
#include "rf/touchstone_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

namespace {

using rf::Complex;

TEST(TouchstoneWriter, OnePortFileHasTheOptionLineAndALineAPoint) {
  const std::string text =
      rf::touchstoneOnePort({{144.5, Complex(0.25, -0.5)}, {145, std::nullopt}, {145.5, Complex(-1, 0)}}, 50);
  EXPECT_EQ(text,
            "! VELMORA sweep: reflection coefficient of the network's end point, referred to z0\n"
            "# MHz S RI R 50\n"
            "144.5 0.25 -0.5\n"
            "! not defined at 145 MHz\n"
            "145.5 -1 0\n");
}

TEST(TouchstoneWriter, TwoPortFileListsS11S21S12S22) {
  const rf::TwoPort s{{0.125, 0.5}, {0.75, -0.25}, {-0.375, 1}, {0, -0.0625}};
  EXPECT_EQ(rf::touchstoneTwoPort({{100, s}, {200, std::nullopt}}, 75),
            "! VELMORA matching network as a two-port referred to z0: port 1 the generator side, port 2 the load "
            "side\n"
            "# MHz S RI R 75\n"
            "100 0.125 0.5 0.75 -0.25 -0.375 1 0 -0.0625\n"
            "! not defined at 200 MHz\n");
}

TEST(TouchstoneWriter, ValuesThatAreNotFiniteGiveNoDataLine) {
  const double inf = std::numeric_limits<double>::infinity();
  const rf::TwoPort s{{0, 0}, {inf, 0}, {1, 0}, {0, 0}};
  EXPECT_EQ(rf::touchstoneTwoPort({{100, s}}, 50).substr(rf::touchstoneTwoPort({}, 50).size()),
            "! not defined at 100 MHz\n");
  EXPECT_EQ(rf::touchstoneOnePort({{inf, Complex(0.5, 0)}}, 50).substr(rf::touchstoneOnePort({}, 50).size()),
            "! not defined at inf MHz\n");
}

TEST(TouchstoneWriter, NumbersReadBackToTheSameDoubles) {
  const Complex g(0.1 / 3, -2.0 / 7);
  const double f = 145.123456789012345;
  const std::string text = rf::touchstoneOnePort({{f, g}}, 50.000000000000007);
  std::istringstream lines(text);
  std::string comment, option, data;
  std::getline(lines, comment);
  std::getline(lines, option);
  std::getline(lines, data);
  EXPECT_EQ(std::strtod(option.substr(option.rfind(' ') + 1).c_str(), nullptr), 50.000000000000007);
  std::istringstream values(data);
  double fr = 0, re = 0, im = 0;
  values >> fr >> re >> im;
  EXPECT_EQ(fr, f);
  EXPECT_EQ(re, g.real());
  EXPECT_EQ(im, g.imag());
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(SweepCsv, RowsHoldGammaReturnLossSwrAndImpedanceEmptyWhereUndefined) {
  const std::string text = rf::sweepCsv({{100, Complex(-0.5, 0)},
                                         {110, Complex(0, 0)},
                                         {120, Complex(1, 0)},
                                         {130, Complex(0, 1)},
                                         {140, std::nullopt},
                                         {150, Complex(0, 0.5)}},
                                        50);
  EXPECT_EQ(text,
            "frequency_MHz,gamma_re,gamma_im,return_loss_dB,swr,r_ohm,x_ohm\n"
            // |gamma| = 1/2: 6.02 dB, SWR 3, 50 (1 - 1/2) / (1 + 1/2) ohm.
            "100,-0.5,0,6.0205999132796242,3,16.666666666666668,0\n"
            // A match: no return loss.
            "110,0,0,,1,50,0\n"
            // The open circuit: neither SWR nor impedance.
            "120,1,0,0,,,\n"
            // On the unit circle: no SWR, a pure reactance of j z0.
            "130,0,1,0,,0,50\n"
            "140,,,,,,\n"
            // z = (1 + j/2) / (1 - j/2) = (3 + 4j) / 5.
            "150,0,0.5,6.0205999132796242,3,30,40\n");
}

}  // namespace
