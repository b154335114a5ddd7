// Chart picture generator: writes qzt.pic, the Z, Y and R grids of the Smith chart
// as the three pixel lists the program inverts when a grid is switched on or off.
//
// Usage: make-chart-picture OUT

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

// The unit circle on screen: an ellipse around the centre pixel of the chart.
constexpr double centreColumn = 235.0;
constexpr double centreRow = 174.0;
constexpr double unitColumns = 232.0;
constexpr double unitRows = 172.0;

// The values printed on the chart: normalised resistance and reactance (or
// conductance and susceptance) for the Z and Y grids, SWR for the R grid.
constexpr std::array<double, 5> gridValues = {0.2, 0.5, 1.0, 2.0, 5.0};
constexpr std::array<double, 5> swrValues = {1.5, 2.0, 3.0, 5.0, 10.0};

// Every r circle runs into the outer circle at Gamma = +1 and every x arc into
// the real axis. Each stops where it comes this close (in pixels) to the curve it
// runs into, so the point stays a clean meeting of the outer circle and the axis
// instead of a blot of merging lines.
constexpr double crowdingGap = 3.0;

// Layout of the picture file: three lists of 16-bit entries, of which the
// program draws a fixed leading part. A row marker is the row plus 999.
constexpr int entriesPerList = 10701;
constexpr std::array<int, 3> drawnEntries = {10258, 10239, 6053};
constexpr int rowMarkerOffset = 999;
constexpr int lastColumn = 470;
constexpr int lastRow = 348;

struct Gamma {
    double re;
    double im;
};

// A grid as a set of screen pixels, ordered (row, column) so that it iterates
// row by row with ascending columns, the order the list encoding wants. Being a
// set, a pixel shared by two curves is inverted only once.
using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

using CurvePoint = std::function<Gamma(double)>;
using StopRule = std::function<bool(Gamma)>;

Pixel screenPixel(Gamma g)
{
    return {static_cast<int>(std::lround(centreRow - unitRows * g.im)),
            static_cast<int>(std::lround(unitColumns * g.re + centreColumn))};
}

bool touches(Pixel a, Pixel b)
{
    return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1;
}

// The arc of a circle from angle `from` to angle `to`, for t from 0 to 1.
CurvePoint circleArc(Gamma centre, double radius, double from, double to)
{
    return [=](double t) {
        const double angle = from + (to - from) * t;
        return Gamma{centre.re + radius * std::cos(angle), centre.im + radius * std::sin(angle)};
    };
}

CurvePoint segment(Gamma start, Gamma end)
{
    return [=](double t) {
        return Gamma{start.re + (end.re - start.re) * t, start.im + (end.im - start.im) * t};
    };
}

double pixelsFromOuterCircle(Gamma g)
{
    const double magnitude = std::hypot(g.re, g.im);
    if (magnitude == 0.0) return unitRows;
    return (1.0 - magnitude) * std::hypot(unitColumns * g.re / magnitude, unitRows * g.im / magnitude);
}

double pixelsFromRealAxis(Gamma g) { return unitRows * std::fabs(g.im); }

// Adds a curve of the given length (in reflection-coefficient units) as a line
// one pixel wide: samples a quarter pixel apart are rounded to pixels and the
// corner pixel of every staircase step is dropped, so consecutive pixels are
// 8-neighbours and the line is never two pixels thick. The curve is traced from
// t = 0 and ends at the first point where `stop` holds.
void addCurve(PixelSet& grid, const CurvePoint& point, double length, const StopRule& stop)
{
    const int steps = static_cast<int>(std::ceil(length * unitColumns * 4.0)) + 1;
    std::vector<Pixel> line;
    for (int i = 0; i <= steps; ++i) {
        const Gamma g = point(static_cast<double>(i) / steps);
        if (stop(g)) break;
        const Pixel p = screenPixel(g);
        if (!line.empty() && !touches(line.back(), p))
            throw std::logic_error("curve sampled too coarsely");
        while (line.size() >= 2 && touches(line[line.size() - 2], p)) line.pop_back();
        if (line.empty() || line.back() != p) line.push_back(p);
    }
    grid.insert(line.begin(), line.end());
}

PixelSet mirroredAboutCentreRow(const PixelSet& grid)
{
    PixelSet mirrored;
    for (const Pixel& p : grid) mirrored.insert({2 * static_cast<int>(centreRow) - p.first, p.second});
    return mirrored;
}

PixelSet mirroredAboutCentreColumn(const PixelSet& grid)
{
    PixelSet mirrored;
    for (const Pixel& p : grid) mirrored.insert({p.first, 2 * static_cast<int>(centreColumn) - p.second});
    return mirrored;
}

PixelSet unionOf(PixelSet a, const PixelSet& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// The impedance grid is symmetric about the real axis: the upper half is traced
// and mirrored, so both halves are pixel for pixel alike.
PixelSet impedanceGrid()
{
    const StopRule never = [](Gamma) { return false; };
    const StopRule nearOuterCircle = [](Gamma g) { return pixelsFromOuterCircle(g) < crowdingGap; };
    const StopRule nearRealAxis = [](Gamma g) { return pixelsFromRealAxis(g) < crowdingGap; };

    PixelSet upper;
    addCurve(upper, circleArc({0.0, 0.0}, 1.0, pi, 0.0), pi, never);
    addCurve(upper, segment({-1.0, 0.0}, {1.0, 0.0}), 2.0, never);
    for (const double r : gridValues) {
        // Constant resistance: traced from its left end on the axis towards Gamma = +1.
        const double radius = 1.0 / (1.0 + r);
        addCurve(upper, circleArc({r / (1.0 + r), 0.0}, radius, pi, 0.0), pi * radius, nearOuterCircle);
    }
    for (const double x : gridValues) {
        // Constant reactance: the part inside the unit circle, traced from the
        // outer circle towards Gamma = +1, where the arc touches the axis.
        const double radius = 1.0 / x;
        const double span = 2.0 * std::atan(x);
        addCurve(upper, circleArc({1.0, radius}, radius, -pi / 2.0 - span, -pi / 2.0), span * radius,
                 nearRealAxis);
    }
    return unionOf(upper, mirroredAboutCentreRow(upper));
}

// The admittance grid is the impedance grid turned through the chart centre
// (Gamma of an admittance is minus Gamma of the impedance), which for a grid
// symmetric about the axis is its mirror image left to right.
PixelSet admittanceGrid() { return mirroredAboutCentreColumn(impedanceGrid()); }

// Circles of constant SWR around the centre: one quadrant traced, mirrored both ways.
PixelSet reflectionGrid()
{
    PixelSet quadrant;
    for (const double swr : swrValues) {
        const double radius = (swr - 1.0) / (swr + 1.0);
        addCurve(quadrant, circleArc({0.0, 0.0}, radius, 0.0, pi / 2.0), pi / 2.0 * radius,
                 [](Gamma) { return false; });
    }
    const PixelSet upper = unionOf(quadrant, mirroredAboutCentreColumn(quadrant));
    return unionOf(upper, mirroredAboutCentreRow(upper));
}

// One overlay list: a row marker for every row that has pixels, then that row's
// columns. The rest of the list repeats the last row marker, which only selects
// the row that is already current and so draws nothing.
std::vector<int16_t> encodeList(const PixelSet& grid, int drawn, const char* name)
{
    std::vector<int16_t> entries;
    int row = 0;
    for (const Pixel& p : grid) {
        if (p.first < 1 || p.first > lastRow || p.second < 1 || p.second > lastColumn)
            throw std::runtime_error(std::string(name) + " grid leaves the chart area");
        if (entries.empty() || p.first != row) {
            row = p.first;
            entries.push_back(static_cast<int16_t>(row + rowMarkerOffset));
        }
        entries.push_back(static_cast<int16_t>(p.second));
    }
    if (entries.empty() || static_cast<int>(entries.size()) > drawn)
        throw std::runtime_error(std::string(name) + " grid needs " + std::to_string(entries.size()) +
                                 " entries, the program draws " + std::to_string(drawn));
    entries.resize(entriesPerList, static_cast<int16_t>(row + rowMarkerOffset));
    return entries;
}

// The memory-image file: mark 253, segment and offset (unused), the data length,
// the data and an end-of-file mark.
void writePicture(const std::string& path, const std::array<std::vector<int16_t>, 3>& lists)
{
    std::vector<unsigned char> bytes = {253, 0, 0, 0, 0};
    const unsigned dataBytes = 3u * entriesPerList * 2u;
    bytes.push_back(static_cast<unsigned char>(dataBytes & 0xFF));
    bytes.push_back(static_cast<unsigned char>(dataBytes >> 8));
    for (const std::vector<int16_t>& list : lists) {
        for (const int16_t entry : list) {
            const auto value = static_cast<uint16_t>(entry);
            bytes.push_back(static_cast<unsigned char>(value & 0xFF));
            bytes.push_back(static_cast<unsigned char>(value >> 8));
        }
    }
    bytes.push_back(26);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-chart-picture OUT\n");
        return 2;
    }
    try {
        writePicture(argv[1], {encodeList(impedanceGrid(), drawnEntries[0], "Z"),
                               encodeList(admittanceGrid(), drawnEntries[1], "Y"),
                               encodeList(reflectionGrid(), drawnEntries[2], "R")});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-chart-picture: %s\n", e.what());
        return 1;
    }
    return 0;
}
