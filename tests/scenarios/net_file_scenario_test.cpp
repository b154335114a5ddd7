// ctrl-S and ctrl-R in a session: a network saved and loaded back into
// another session, files that are not net files, short, missing and hostile
// files, and saves that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/app.h"
#include "support/scenario.h"

namespace {

using testing_support::frameOf;
using testing_support::setElement;
using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::screenCells;
using testing_support::TempDir;

std::string fileIn(const TempDir& dir, const std::string& name) {
  std::ifstream in(std::filesystem::path(dir.path()) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The chart area with its frame: screen columns 0..471.
std::vector<uint8_t> chartOf(const platform::Screen& screen) {
  std::vector<uint8_t> out;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < 472; ++x) out.push_back(screen.at(x, y));
  return out;
}

// A network of every kind, and calculator registers; the start point is
// given by keys afterwards, which draws the whole chain.
void everyKind(App& app) {
  setElement(app.net, 1, 'Z', 50, 'S', 25);
  setElement(app.net, 2, 'L', 0.022, 'P');
  setElement(app.net, 3, 'C', 43.9, 'S');
  setElement(app.net, 4, 'T', 1.5, '0', 50, 0.66, 0.1);
  setElement(app.net, 5, 'T', 0.3, '4', 75, 0.8, 0.02);
  app.net.elementCount = 5;
  app.calc.firstTermA = 1.5;
  app.calc.firstTermB = -2;
  app.calc.secondTermA = 3e-7;
  app.calc.secondTermB = 45;
  app.calc.firstTermMode = 1;
  app.calc.secondTermMode = 0;
  app.calc.calcOperator = "/";
}

const std::string kStartImpedance = "II25<Enter>X10<Enter>";

TEST(NetFileScenario, SaveAndLoadRestoreTheNetworkAndItsPicture) {
  TempDir dir;
  // 1.5 is a file name like any other here.
  const auto saved = runKeys(kEnglish50at145 + kStartImpedance + "<Ctrl-S>1.5<Enter>", dir.path(), {}, everyKind);
  ASSERT_EQ(fileIn(dir, "1.5.qzt").substr(0, 11), "K.DRAMUSO\r\n");
  const auto loaded = runKeys("ex75<Enter>10<Enter><Ctrl-R>1.5<Enter>", dir.path());

  const model::Network &a = saved->app.net, &b = loaded->app.net;
  EXPECT_EQ(b.f0, 145);
  EXPECT_EQ(b.z0, 50);
  ASSERT_EQ(b.elementCount, 5);
  EXPECT_EQ(b.elemTable.cells(), a.elemTable.cells());
  EXPECT_EQ(b.auxTable.cells(), a.auxTable.cells());
  EXPECT_EQ(b.startMode, 1);
  EXPECT_EQ(b.startForm, "I");
  EXPECT_EQ(b.startReactUnit, "X");
  EXPECT_EQ(b.startReal, 25);
  EXPECT_EQ(b.startReact, 10);
  EXPECT_EQ(loaded->app.calc.firstTermA, 1.5);
  EXPECT_EQ(loaded->app.calc.firstTermB, -2);
  EXPECT_EQ(loaded->app.calc.secondTermA, 3e-7);
  EXPECT_EQ(loaded->app.calc.secondTermB, 45);
  EXPECT_EQ(loaded->app.calc.firstTermMode, 1);
  EXPECT_EQ(loaded->app.calc.calcOperator, "/");
  for (int k = 0; k <= 5; ++k) {
    EXPECT_NEAR(b.nodeTable(k, model::kGammaRe), a.nodeTable(k, model::kGammaRe), 1e-14) << k;
    EXPECT_NEAR(b.nodeTable(k, model::kGammaIm), a.nodeTable(k, model::kGammaIm), 1e-14) << k;
    EXPECT_EQ(b.nodeTable(k, model::kDrawnFlag), 1) << k;
  }

  // The same chart: overlay 0, the start marker, the arcs and the cursor.
  EXPECT_EQ(chartOf(loaded->app.screen), chartOf(saved->app.screen));
  EXPECT_EQ(screenCells(*loaded, 1, 60, 16), "     50.0000 Ohm");
  EXPECT_EQ(screenCells(*loaded, 2, 60, 16), "    145.0000 MHz");
  EXPECT_EQ(screenCells(*loaded, 13, 60, 14), "Z +5.00E+01 S ");
  EXPECT_EQ(screenCells(*loaded, 16, 60, 14), "T +1.50E+00 0 ");
  EXPECT_EQ(screenCells(*loaded, 17, 60, 14), "T +0.30E+00 4 ");
  EXPECT_EQ(screenCells(*loaded, 22, 60, 16), "  R= +2.5000E+01");
  EXPECT_EQ(screenCells(*loaded, 23, 60, 16), "  X= +1.0000E+01");
  EXPECT_EQ(screenCells(*loaded, 21, 80, 1), "*");
  EXPECT_EQ(loaded->host.beeps(), runKeys("ex75<Enter>10<Enter>")->host.beeps());
  EXPECT_EQ(loaded->app.shell.entryColLimit, 79);
}

// A start given as a capacitance is worked out again at the loaded f0; the
// marker the load draws is the one that moves, so no second marker stays,
// whatever place lines 20 and 21 give for it.
TEST(NetFileScenario, FrequencyDependentStartLoadsOneMarker) {
  TempDir dir;
  const auto saved = runKeys(kEnglish50at145 + "II25<Enter>C10<Enter><Ctrl-S>2<Enter>", dir.path(), {}, everyKind);
  std::string file = fileIn(dir, "2.qzt");
  std::size_t at = 0;
  for (int line = 1; line < 20; ++line) at = file.find("\r\n", at) + 2;
  const std::size_t end = file.find("\r\n", file.find("\r\n", at) + 2);
  file.replace(at, end - at, " 10 \r\n 10 ");
  dir.write("2.qzt", file);
  const auto loaded = runKeys(kEnglish50at145 + "<Ctrl-R>2<Enter>", dir.path());
  EXPECT_EQ(loaded->app.net.startMode, 2);
  EXPECT_EQ(chartOf(loaded->app.screen), chartOf(saved->app.screen));
  EXPECT_EQ(screenCells(*loaded, 23, 60, 16), "  C= +1.0000E+01");
}

TEST(NetFileScenario, ReflectionStartShowsMagnitudeAndPhase) {
  TempDir dir;
  runKeys(kEnglish50at145 + "IC.5<Enter>30<Enter><Ctrl-S>3<Enter>", dir.path());
  const auto loaded = runKeys(kEnglish50at145 + "<Ctrl-R>3<Enter>", dir.path());
  EXPECT_EQ(loaded->app.net.elementCount, 0);
  EXPECT_EQ(loaded->app.net.nodeTable(0, model::kDrawnFlag), 1);
  EXPECT_EQ(screenCells(*loaded, 22, 60, 16), "|r|= +0.5000E+00");
  EXPECT_EQ(screenCells(*loaded, 23, 60, 12), "phi=  +30.00");
}

// A start that cannot be worked out (a resistance and a reactance too large
// for the chart's formulas) is saved as undefined and comes back undefined:
// no marker at the chart centre, no 50 ohm readouts, no chain drawn from it.
TEST(NetFileScenario, UndefinedStartStaysUndefined) {
  TempDir dir;
  const auto saved =
      runKeys(kEnglish50at145 + "II1e300<Enter>X1e300<Enter><Ctrl-S>8<Enter>", dir.path(), {}, everyKind);
  ASSERT_TRUE(std::isnan(saved->app.net.nodeTable(0, model::kGammaRe)));
  const auto loaded = runKeys(kEnglish50at145 + "<Ctrl-R>8<Enter>", dir.path());
  const model::Network& n = loaded->app.net;
  EXPECT_EQ(n.nodeTable(0, model::kDrawnFlag), 1);
  for (int k = 0; k <= 5; ++k) {
    EXPECT_TRUE(std::isnan(n.nodeTable(k, model::kGammaRe))) << k;
    EXPECT_TRUE(std::isnan(n.nodeTable(k, model::kGammaIm))) << k;
  }
  EXPECT_EQ(screenCells(*loaded, 3, 60, 16), " R =         NaN");
  EXPECT_EQ(chartOf(loaded->app.screen), chartOf(saved->app.screen));
}

// The file with line `number` (1-based) replaced by `text`.
std::string withLine(std::string file, int number, const std::string& text) {
  std::size_t at = 0;
  for (int line = 1; line < number; ++line) at = file.find("\r\n", at) + 2;
  return file.replace(at, file.find("\r\n", at) - at, text);
}

// Numbers too long for their fields (the overflow form of a format) are cut
// at the end of their row instead of running on into the chart area.
TEST(NetFileScenario, LongNumbersStayInTheirRows) {
  TempDir dir;
  runKeys(kEnglish50at145 + "IC.5<Enter>30<Enter><Ctrl-S>3<Enter>", dir.path());
  const std::string longNumber = "-1.234567890123457E+300 ";
  std::string file = fileIn(dir, "3.qzt");
  for (int line : {2, 3, 13}) file = withLine(file, line, longNumber);
  dir.write("4.qzt", file);
  const auto plain = runKeys(kEnglish50at145 + "<Ctrl-R>3<Enter>", dir.path());
  const auto loaded = runKeys(kEnglish50at145 + "<Ctrl-R>4<Enter>", dir.path());
  EXPECT_EQ(loaded->app.net.f0, -1.234567890123457e300);
  EXPECT_EQ(chartOf(loaded->app.screen), chartOf(plain->app.screen));
  EXPECT_EQ(screenCells(*loaded, 23, 60, 21), "phi= %-1.234567890123");
}

// Names are the typed text: 1.5 is a file of its own, a save replaces an
// older file, and a save that cannot be written beeps.
TEST(NetFileScenario, NamesAsTypedAndSavesThatFail) {
  TempDir dir;
  dir.write("0012.qzt", "old");
  const auto run = runKeys(kEnglish50at145 + "<Ctrl-S>1.5<Enter><Ctrl-S>0012<Enter><Ctrl-S>1234567<Enter>", dir.path());
  EXPECT_EQ(fileIn(dir, "1.5.qzt").size(), fileIn(dir, "0012.qzt").size());
  EXPECT_EQ(fileIn(dir, "0012.qzt").substr(0, 9), "K.DRAMUSO");
  EXPECT_EQ(fileIn(dir, "123456.qzt").substr(0, 9), "K.DRAMUSO") << "the seventh character is not taken";
  EXPECT_EQ(run->host.beeps(), runKeys(kEnglish50at145)->host.beeps());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "no temporary file is left";

  TempDir prefixed;
  prefixed.write("qzt.cfg", "299.792\r\n20\r\nmissing/\r\nE\r\n");
  const auto failed = runKeys("x50<Enter>145<Enter><Ctrl-S>7<Enter>", prefixed.path());
  EXPECT_EQ(failed->host.beeps(), runKeys("x50<Enter>145<Enter>", prefixed.path())->host.beeps() + 1);
  std::filesystem::create_directory(std::filesystem::path(prefixed.path()) / "missing");
  runKeys("x50<Enter>145<Enter><Ctrl-S>7<Enter>", prefixed.path());
  EXPECT_EQ(fileIn(prefixed, "missing/7.qzt").substr(0, 9), "K.DRAMUSO");
}

// The numbers run from 1 to 999999 in both dialogs: 999999 and 1 are taken,
// 0.5 and -3 are asked for again, and a seventh digit cannot be typed.
TEST(NetFileScenario, NumbersFromOneTo999999) {
  TempDir dir;
  runKeys(kEnglish50at145 + "<Ctrl-S>999999<Enter><Ctrl-S>0.5<Enter>-3<Enter>1<Enter>", dir.path());
  EXPECT_EQ(fileIn(dir, "999999.qzt").substr(0, 9), "K.DRAMUSO");
  EXPECT_EQ(fileIn(dir, "1.qzt").substr(0, 9), "K.DRAMUSO");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no other file is written";

  for (const std::string& number : {std::string("999999"), std::string("1")}) {
    SCOPED_TRACE(number);
    const auto loaded = runKeys("ex50<Enter>100<Enter><Ctrl-R>" + number + "<Enter>", dir.path());
    EXPECT_EQ(loaded->app.net.f0, 145) << "the saved frequency is loaded";
  }
  const auto asked = runKeys("ex50<Enter>100<Enter><Ctrl-R>0.5<Enter>999999<Enter>", dir.path());
  EXPECT_EQ(asked->app.net.f0, 145);
  const auto seventh = runKeys("ex50<Enter>100<Enter><Ctrl-R>9999999<Enter>", dir.path());
  EXPECT_EQ(seventh->app.net.f0, 145) << "the seventh 9 is not taken";
}

// A load that does not happen changes nothing but the autotuning exclusions.
TEST(NetFileScenario, LoadsThatChangeNothing) {
  TempDir dir;
  dir.write("7.qzt", "HELLO\r\n 20 \r\n");
  auto excludeSome = [](App& app) {
    app.net.autotuneOff(3, 0) = 1;
    app.net.autotuneOff(5, 0) = 1;
    app.shell.autotuneOffCount = 2;
  };
  const auto plain = runKeys(kEnglish50at145, dir.path(), {}, excludeSome);
  for (const char* keys : {"<Ctrl-R><Enter>", "<Ctrl-R>0<Enter>", "<Ctrl-R>7<Enter>", "<Ctrl-R>8<Enter>"}) {
    const auto run = runKeys(kEnglish50at145 + keys, dir.path(), {}, excludeSome);
    EXPECT_EQ(frameOf(run->app.screen), frameOf(plain->app.screen)) << keys;
    EXPECT_EQ(run->app.net.f0, 145) << keys;
    EXPECT_EQ(run->app.shell.autotuneOffCount, 0) << keys;
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(run->app.net.autotuneOff(k, 0), 0) << keys;
    EXPECT_EQ(run->app.shell.entryColLimit, 79);
  }
  // A missing file beeps and says so for 3 seconds.
  const auto missing = runKeys(kEnglish50at145 + "<Ctrl-R>8<Enter>", dir.path());
  EXPECT_EQ(missing->host.beeps(), plain->host.beeps() + 1);
  EXPECT_NEAR(missing->host.virtualSeconds() - plain->host.virtualSeconds(), 3, 0.5);
  // After the wrong file, a save works as usual.
  runKeys(kEnglish50at145 + "<Ctrl-R>7<Enter><Ctrl-S>9<Enter>", dir.path());
  EXPECT_EQ(fileIn(dir, "9.qzt").substr(0, 11), "K.DRAMUSO\r\n");
}

// The load clears the exclusions before its dialog; their red marks go with
// them, so a cancelled or failed load leaves no mark of an exclusion that is
// no longer there.
TEST(NetFileScenario, ClearedExclusionsLeaveNoMarks) {
  TempDir dir;
  const std::string excluded = kEnglish50at145 + kStartImpedance + "<F6>/<F6><F6>/";
  const auto included = runKeys(kEnglish50at145 + kStartImpedance + "<F6>//<F6><F6>//", dir.path(), {}, everyKind);
  for (const char* load : {"<Ctrl-R><Enter>", "<Ctrl-R>5<Enter>"}) {
    const auto run = runKeys(excluded + load, dir.path(), {}, everyKind);
    EXPECT_EQ(screenCells(*run, 13, 78, 1), " ") << load;
    EXPECT_EQ(screenCells(*run, 15, 78, 1), " ") << load;
    EXPECT_EQ(frameOf(run->app.screen), frameOf(included->app.screen)) << load;
  }
}

// A file with fewer lines sets what it has; the rest keeps the values after
// the load's reset, or the values from before.
TEST(NetFileScenario, ShortFileSetsWhatItHas) {
  TempDir dir;
  dir.write("4.qzt", "K.DRAMUSO\r\n 20 \r\n 75 \r\n 1 \r\n");
  const auto run = runKeys(kEnglish50at145 + "<Ctrl-R>4<Enter>", dir.path(), {}, [](App& app) {
    setElement(app.net, 1, 'L', 0.1, 'S');
    app.net.startMode = 1;
  });
  const model::Network& n = run->app.net;
  EXPECT_EQ(n.f0, 20);
  EXPECT_EQ(n.z0, 75);
  EXPECT_EQ(n.elementCount, 1);
  EXPECT_EQ(n.startMode, 0) << "reset by the load";
  EXPECT_EQ(model::mainValue(n, 1), 0.1);
  EXPECT_EQ(screenCells(*run, 13, 60, 14), "L +0.10E+00 S ");
  EXPECT_EQ(screenCells(*run, 2, 60, 16), "     20.0000 MHz");
}

// Whatever a file holds, the program goes on running: counts beyond the
// tables, unknown kinds and connections, non-numbers, LF-only line ends,
// junk, and megabytes.
TEST(NetFileScenario, HostileFileLeavesTheProgramRunning) {
  TempDir dir;
  std::string file = "K.DRAMUSO\n145\n50\n1e9\nNaN\n-7\n1E+999\n7\n" + std::string(3000000, 'X') + "\n";
  file += "1e400\n\n 5abc\n";  // startReact, startReal, startMag
  for (int line = 13; line <= 127; ++line) {
    if (line == 19)
      file += "1\n";  // the start is set
    else if (line == 62 + 6)
      file += "0\n";  // element 1, kind 0
    else if (line == 62 + 8)
      file += "7\n";  // element 1, connection 7
    else if (line == 62 + 12)
      file += "84\n";  // element 2 a "T" ...
    else if (line == 62 + 14)
      file += "9\n";  // ... with connection 9
    else
      file += "-1.5e300 junk\n";
  }
  file += std::string(5000000, '7');
  dir.write("66.qzt", file);
  const auto run = runKeys(kEnglish50at145 + "<Ctrl-R>66<Enter><F6><F6>=x<Ctrl-S>67<Enter>", dir.path());
  EXPECT_EQ(run->ended, platform::headless::EndReason::Script);
  const model::Network& n = run->app.net;
  EXPECT_EQ(n.elementCount, 8);
  EXPECT_EQ(n.f0, 145);
  EXPECT_EQ(n.startReactUnit, std::string(32, 'X'));
  EXPECT_EQ(n.startMag, 5);
  // Every node is a number or wholly undefined, never half of each.
  for (int k = 0; k <= 8; ++k) {
    EXPECT_EQ(std::isfinite(n.nodeTable(k, model::kGammaRe)), std::isfinite(n.nodeTable(k, model::kGammaIm))) << k;
  }
  const std::string again = fileIn(dir, "67.qzt");
  EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 127);
}

// A file whose last element to evaluate lies beyond its element count (0
// here, with element rows still filled in) loads with the range of its
// count: the tuning run, which evaluates up to evalLast, draws no arc of an
// element the network does not have.
TEST(NetFileScenario, ALastElementBeyondTheCountDrawsNothing) {
  std::string file = "K.DRAMUSO\r\n 145 \r\n 50 \r\n 0 \r\n 0 \r\n 1 \r\n 2 \r\n";
  for (int line = 8; line <= 127; ++line) {
    if (line == 9 || line == 14 || line == 28)
      file += "C\r\n";  // texts
    else if (line == 17)
      file += " .3 \r\n";  // the start
    else if (line == 19)
      file += " 1 \r\n";
    else if (line >= 68 && line <= 70)
      file += std::string(line == 68 ? " 76 " : line == 69 ? " .1 " : " 83 ") + "\r\n";  // row 1: L 0.1 S
    else if (line >= 74 && line <= 76)
      file += std::string(line == 74 ? " 67 " : line == 75 ? " 10 " : " 80 ") + "\r\n";  // row 2: C 10 P
    else
      file += " 0 \r\n";
  }
  TempDir dir;
  dir.write("5.qzt", file);
  const auto loaded = runKeys(kEnglish50at145 + "<Ctrl-R>5<Enter>", dir.path());
  const auto tuned = runKeys(kEnglish50at145 + "<Ctrl-R>5<Enter>#", dir.path());
  EXPECT_EQ(loaded->app.net.elementCount, 0);
  EXPECT_EQ(loaded->app.net.evalLast, 0);
  EXPECT_TRUE(chartOf(tuned->app.screen) == chartOf(loaded->app.screen));
}


// The lines of a file split at CR LF.
std::vector<std::string> crLfLines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  if (start < file.size()) lines.push_back(file.substr(start));
  return lines;
}

// Elements 1..count, a mix of every kind and connection, with the range to
// evaluate that entering them leaves.
std::function<void(App&)> elementsOfEveryKind(int count) {
  return [count](App& app) {
    const struct {
      char kind;
      double value;
      char conn;
      double aux, vf, att;
    } row[8] = {{'Z', 50, 'S', 25, 0, 0},     {'L', 0.022, 'P', 0, 0, 0},     {'C', 43.9, 'S', 0, 0, 0},
                {'T', 1.5, '0', 50, 0.66, 0.1}, {'T', 0.3, '4', 75, 0.8, 0.02}, {'C', 12.5, 'P', 0, 0, 0},
                {'L', 0.071, 'S', 0, 0, 0},   {'T', 0.05, '2', 100, 0.9, 0}};
    for (int k = 1; k <= count; ++k) {
      const auto& e = row[k - 1];
      setElement(app.net, k, e.kind, e.value, e.conn, e.aux, e.vf, e.att);
    }
    app.net.elementCount = count;
    app.net.evalFirst = count > 0 ? 1 : 0;
    app.net.evalLast = count;
    app.calc.firstTermA = 1.5;
    app.calc.secondTermB = -3e-7;
    app.calc.calcOperator = "*";
  };
}

// Saving a loaded network writes the file it was loaded from: the start
// marker's place (lines 20 and 21) is read, not worked out again. Only the
// first element to evaluate (line 6) is the load's own, set by its redraw.
TEST(NetFileScenario, SaveLoadSaveWritesTheSameBytes) {
  const std::vector<std::string> starts = {
      "",                          // no start set
      "II25<Enter>X10<Enter>",     // impedance, reactance
      "II25<Enter>C10<Enter>",     // impedance, series capacitance
      "II30<Enter>L.05<Enter>",    // impedance, series inductance
      "IA.01<Enter>B.005<Enter>",  // admittance, susceptance
      "IA.01<Enter>C5<Enter>",     // admittance, parallel capacitance
      "IA.02<Enter>L.1<Enter>",    // admittance, parallel inductance
      "IC.5<Enter>30<Enter>",      // reflection coefficient
      "<Left><Left><Left><Up><Up><wait:1><F9>",  // at the cursor
  };
  for (const std::string& start : starts) {
    for (const int count : {0, 3, 8}) {
      TempDir dir;
      const std::string keys = kEnglish50at145 + start + "<Ctrl-S>1<Enter><Ctrl-R>1<Enter><Ctrl-S>2<Enter>";
      runKeys(keys, dir.path(), {}, elementsOfEveryKind(count));
      const std::vector<std::string> first = crLfLines(fileIn(dir, "1.qzt")), second = crLfLines(fileIn(dir, "2.qzt"));
      ASSERT_EQ(first.size(), 127u) << start << " " << count;
      ASSERT_EQ(second.size(), 127u) << start << " " << count;
      for (std::size_t i = 0; i < first.size(); ++i) {
        if (i + 1 == 6) continue;
        EXPECT_EQ(second[i], first[i]) << "line " << i + 1 << " of " << start << " with " << count << " elements";
      }
    }
  }
}

// A start whose marker lies elsewhere in the file than its reflection
// coefficient says: the load draws the marker at the coefficient, and the
// next start point removes exactly that marker.
TEST(NetFileScenario, TheLoadedMarkerIsTheOneANewStartRemoves) {
  TempDir dir;
  runKeys(kEnglish50at145 + kStartImpedance + "<Ctrl-S>1<Enter>", dir.path(), {}, everyKind);
  std::string file = withLine(withLine(fileIn(dir, "1.qzt"), 20, " 100 "), 21, " 40 ");
  dir.write("2.qzt", file);
  const std::string moveAndMark = "<Left><Left><Up><wait:1><F9>";
  const auto loaded = runKeys(kEnglish50at145 + "<Ctrl-R>2<Enter>" + moveAndMark + "<Ctrl-S>3<Enter>", dir.path());
  const auto typed = runKeys(kEnglish50at145 + kStartImpedance + moveAndMark, dir.path(), {}, everyKind);
  EXPECT_EQ(chartOf(loaded->app.screen), chartOf(typed->app.screen));
  EXPECT_EQ(loaded->app.net.arcTable(0, 0), typed->app.net.arcTable(0, 0));
  EXPECT_EQ(loaded->app.net.arcTable(1, 0), typed->app.net.arcTable(1, 0));
}

// Lines of any length read as the whole line does: leading blanks skipped,
// many leading zeros, a fraction or an exponent running past thousands of
// characters, texts after long blanks and before a long tail after a
// comma; with CR LF or LF alone, and a last line with or without its end.
TEST(NetFileScenario, LongLinesReadAsTheirWholeText) {
  TempDir dir;
  runKeys(kEnglish50at145 + "II25<Enter>C10<Enter><Ctrl-S>1<Enter>", dir.path(), {}, everyKind);
  const std::string blanks(5000, ' '), zeros(5000, '0');
  // 1 + 2^-53 exactly, halfway between 1 and the next double: only the 1
  // far after it decides that the value is the next double up.
  const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
  std::string file = fileIn(dir, "1.qzt");
  file = withLine(file, 2, blanks + "146");                         // f0
  file = withLine(file, 3, " " + zeros + "75.5 ");                  // z0
  file = withLine(file, 9, blanks + "C");                           // startReactUnit
  file = withLine(file, 11, " 7.5E" + zeros + "1 ");                // startReal
  file = withLine(file, 14, blanks + "I," + std::string(5000, 'x'));  // startForm
  file = withLine(file, 22, " ." + zeros + "25E+5001 ");            // calculator, first term
  file = withLine(file, 28, blanks + "*," + blanks + "/");          // calculator operator
  file = withLine(file, 69, " " + halfway + zeros + "1 ");          // element 1's value
  file = withLine(file, 127, blanks + "3" + blanks);                // elemTable(10, 5)
  ASSERT_EQ(file.substr(file.size() - 2), "\r\n");
  std::string lfOnly;
  for (const char c : file)
    if (c != '\r') lfOnly += c;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"CR LF", file}, {"LF", lfOnly}, {"CR LF, no last end", file.substr(0, file.size() - 2)},
      {"LF, no last end", lfOnly.substr(0, lfOnly.size() - 1)}};
  for (const auto& [name, bytes] : files) {
    dir.write("2.qzt", bytes);
    const auto run = runKeys(kEnglish50at145 + "<Ctrl-R>2<Enter>", dir.path());
    const model::Network& n = run->app.net;
    EXPECT_EQ(n.f0, 146) << name;
    EXPECT_EQ(screenCells(*run, 2, 60, 16), "    146.0000 MHz") << name;
    EXPECT_EQ(n.z0, 75.5) << name;
    EXPECT_EQ(n.startReactUnit, "C") << name;
    EXPECT_EQ(n.startReal, 75) << name;
    EXPECT_EQ(n.startForm, "I") << name;
    EXPECT_EQ(run->app.calc.firstTermA, 2.5) << name;
    EXPECT_EQ(run->app.calc.calcOperator, "*") << name;
    EXPECT_EQ(model::mainValue(n, 1), std::nextafter(1.0, 2.0)) << name;
    EXPECT_EQ(n.elemTable(10, 5), 3) << name;
    EXPECT_EQ(screenCells(*run, 22, 60, 16), "  R= +2.5000E+01") << name << ": the start as shown is line 16's";
  }
}

}  // namespace
