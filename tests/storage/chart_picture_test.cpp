// Checks the chart picture the build writes: the file layout, and that each
// overlay list draws its grid cleanly (inside the chart, every pixel once, on
// the grid's curves, with the curves complete and unbroken).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int screenWidth = 640;
constexpr int screenHeight = 350;
constexpr int entriesPerList = 10701;
constexpr std::array<int, 3> drawnEntries = {10258, 10239, 6053};
constexpr int dataBytes = 3 * entriesPerList * 2;

constexpr double pi = 3.14159265358979323846;
constexpr double centreColumn = 235.0;
constexpr double centreRow = 174.0;
constexpr double unitColumns = 232.0;
constexpr double unitRows = 172.0;

// A rounded pixel lies within half a pixel of its curve in each direction.
constexpr double onCurveTolerance = 0.75;

constexpr std::array<double, 5> gridValues = {0.2, 0.5, 1.0, 2.0, 5.0};
constexpr std::array<double, 5> swrValues = {1.5, 2.0, 3.0, 5.0, 10.0};

struct Gamma {
    double re;
    double im;
};

struct Circle {
    Gamma centre;
    double radius;
};

using Pixel = std::pair<int, int>;  // (column, row) on the screen

Gamma gammaAt(Pixel p) { return {(p.first - centreColumn) / unitColumns, (centreRow - p.second) / unitRows}; }

Pixel pixelAt(Gamma g)
{
    return {static_cast<int>(std::lround(unitColumns * g.re + centreColumn)),
            static_cast<int>(std::lround(centreRow - unitRows * g.im))};
}

// Distance in screen pixels from g to a circle of the reflection plane,
// measured along the circle's radius through g (exact enough within a few pixels).
double pixelsFrom(const Circle& c, Gamma g)
{
    const double dx = g.re - c.centre.re;
    const double dy = g.im - c.centre.im;
    const double length = std::hypot(dx, dy);
    if (length == 0.0) return c.radius * unitRows;
    return std::fabs(length - c.radius) * std::hypot(unitColumns * dx / length, unitRows * dy / length);
}

const Circle outerCircle{{0.0, 0.0}, 1.0};

double pixelsFromRealAxis(Gamma g) { return unitRows * std::fabs(g.im); }

// The curves of the impedance grid, as whole circles: the grid draws the parts
// inside the unit circle (for the r circles that is all of them). Near Gamma = +1
// each r circle runs into the outer circle and each x arc into the real axis.
enum class RunsInto { nothing, outerCircle, realAxis };

struct GridCurve {
    Circle circle;
    RunsInto runsInto;
};

std::vector<GridCurve> impedanceCurves()
{
    std::vector<GridCurve> curves = {{outerCircle, RunsInto::nothing}};
    for (const double r : gridValues)
        curves.push_back({{{r / (1.0 + r), 0.0}, 1.0 / (1.0 + r)}, RunsInto::outerCircle});
    for (const double x : gridValues) {
        curves.push_back({{{1.0, 1.0 / x}, 1.0 / x}, RunsInto::realAxis});
        curves.push_back({{{1.0, -1.0 / x}, 1.0 / x}, RunsInto::realAxis});
    }
    return curves;
}

std::vector<Circle> swrCircles()
{
    std::vector<Circle> circles;
    for (const double s : swrValues) circles.push_back({{0.0, 0.0}, (s - 1.0) / (s + 1.0)});
    return circles;
}

struct Picture {
    std::vector<unsigned char> bytes;
    std::array<std::vector<int16_t>, 3> lists;
};

Picture readPicture()
{
    Picture picture;
    std::ifstream in(VELMORA_BINARY_DIR "/qzt.pic", std::ios::binary);
    picture.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (picture.bytes.size() < 7u + dataBytes) return picture;
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < entriesPerList; ++i) {
            const size_t at = 7u + 2u * (static_cast<size_t>(k) * entriesPerList + i);
            const auto value = static_cast<uint16_t>(picture.bytes[at] | (picture.bytes[at + 1] << 8));
            picture.lists[k].push_back(static_cast<int16_t>(value));
        }
    }
    return picture;
}

const Picture& picture()
{
    static const Picture loaded = readPicture();
    return loaded;
}

// What drawing entries [0, end) of a list does: how often each screen pixel is inverted.
struct Drawing {
    std::vector<int> inversions = std::vector<int>(screenWidth * screenHeight, 0);
    std::set<Pixel> pixels;  // the pixels inverted an odd number of times

    bool isSet(Pixel p) const
    {
        return p.first >= 0 && p.first < screenWidth && p.second >= 0 && p.second < screenHeight &&
               inversions[p.second * screenWidth + p.first] % 2 == 1;
    }
};

Drawing draw(const std::vector<int16_t>& list, int end)
{
    Drawing drawing;
    int row = 0;
    for (int i = 0; i < std::min(end, static_cast<int>(list.size())); ++i) {
        if (list[i] >= 1000) {
            row = list[i] - 999;
        } else if (list[i] >= 0 && list[i] < screenWidth && row < screenHeight) {
            ++drawing.inversions[row * screenWidth + list[i]];
        }
    }
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (drawing.isSet({x, y})) drawing.pixels.insert({x, y});
    return drawing;
}

// The drawing of list k of the built picture. A missing or short picture
// fails the test that asks, so that no check passes on an empty drawing.
Drawing drawList(int k)
{
    const std::vector<int16_t>& list = picture().lists[k];
    if (list.size() != static_cast<size_t>(entriesPerList))
        ADD_FAILURE() << "missing or short " VELMORA_BINARY_DIR "/qzt.pic";
    return draw(list, drawnEntries[k]);
}

// 8-connected components of a pixel set.
int componentCount(const std::set<Pixel>& pixels)
{
    std::set<Pixel> unvisited = pixels;
    int count = 0;
    while (!unvisited.empty()) {
        ++count;
        std::vector<Pixel> pending = {*unvisited.begin()};
        unvisited.erase(unvisited.begin());
        while (!pending.empty()) {
            const Pixel p = pending.back();
            pending.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto next = unvisited.find({p.first + dx, p.second + dy});
                    if (next == unvisited.end()) continue;
                    pending.push_back(*next);
                    unvisited.erase(next);
                }
            }
        }
    }
    return count;
}

int setNeighbours(const Drawing& drawing, Pixel p)
{
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx != 0 || dy != 0) && drawing.isSet({p.first + dx, p.second + dy})) ++count;
    return count;
}

bool setNear(const Drawing& drawing, Pixel p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (drawing.isSet({p.first + dx, p.second + dy})) return true;
    return false;
}

std::set<Pixel> mirroredAboutCentreRow(const std::set<Pixel>& pixels)
{
    std::set<Pixel> mirrored;
    for (const Pixel& p : pixels) mirrored.insert({p.first, 2 * static_cast<int>(centreRow) - p.second});
    return mirrored;
}

std::set<Pixel> mirroredAboutCentreColumn(const std::set<Pixel>& pixels)
{
    std::set<Pixel> mirrored;
    for (const Pixel& p : pixels) mirrored.insert({2 * static_cast<int>(centreColumn) - p.first, p.second});
    return mirrored;
}

// Every curve of the impedance grid is drawn in full except near Gamma = +1,
// where it may stop short of the curve it runs into. A point of a curve counts
// as "open" when it is this many pixels clear of that curve.
constexpr double openClearance = 5.0;

bool isOpen(const GridCurve& curve, Gamma g)
{
    switch (curve.runsInto) {
    case RunsInto::outerCircle: return pixelsFrom(outerCircle, g) >= openClearance;
    case RunsInto::realAxis: return pixelsFromRealAxis(g) >= openClearance;
    case RunsInto::nothing: break;
    }
    return true;
}

Gamma pointOn(const Circle& c, double angle)
{
    return {c.centre.re + c.radius * std::cos(angle), c.centre.im + c.radius * std::sin(angle)};
}

bool insideUnitCircle(Gamma g) { return std::hypot(g.re, g.im) <= 1.0 + 1e-9; }

}  // namespace

TEST(ChartPicture, FileIsAMemoryImageOfTheThreeLists)
{
    const std::vector<unsigned char>& bytes = picture().bytes;
    ASSERT_EQ(bytes.size(), 7u + dataBytes + 1u) << "missing or short " VELMORA_BINARY_DIR "/qzt.pic";
    EXPECT_EQ(bytes[0], 253);
    EXPECT_EQ(bytes[5] | (bytes[6] << 8), dataBytes);
    EXPECT_EQ(bytes.back(), 26);
}

TEST(ChartPicture, EachListInvertsEveryPixelOnceInsideTheChartArea)
{
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("list " + std::to_string(k));
        const std::vector<int16_t>& list = picture().lists[k];
        ASSERT_EQ(list.size(), static_cast<size_t>(entriesPerList));

        int row = 0;
        for (int i = 0; i < drawnEntries[k]; ++i) {
            if (list[i] >= 1000) {
                row = list[i] - 999;
                continue;
            }
            EXPECT_TRUE(list[i] >= 1 && list[i] <= 470 && row >= 1 && row <= 348)
                << "entry " << i << " inverts (" << list[i] << ", " << row << "), outside the chart area";
        }

        const Drawing drawing = drawList(k);
        EXPECT_FALSE(drawing.pixels.empty());
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                EXPECT_LE(drawing.inversions[y * screenWidth + x], 1)
                    << "pixel (" << x << ", " << y << ") inverted more than once";
            }
        }

        // Everything after the last pixel only selects rows, drawn part or not.
        int lastPixel = 0;
        for (int i = 0; i < drawnEntries[k]; ++i)
            if (list[i] < 1000) lastPixel = i;
        for (int i = lastPixel + 1; i < entriesPerList; ++i) {
            EXPECT_GE(list[i], 1000) << "entry " << i;
            EXPECT_LE(list[i], 999 + 348) << "entry " << i;
        }
    }
}

TEST(ChartPicture, ImpedanceGridPixelsLieOnItsCurves)
{
    const std::vector<GridCurve> curves = impedanceCurves();
    for (const Pixel& p : drawList(0).pixels) {
        const Gamma g = gammaAt(p);
        double nearest = pixelsFrom(outerCircle, g);
        if (std::fabs(g.re) <= 1.0) nearest = std::min(nearest, pixelsFromRealAxis(g));
        for (const GridCurve& curve : curves) nearest = std::min(nearest, pixelsFrom(curve.circle, g));
        EXPECT_LE(nearest, onCurveTolerance) << "stray pixel (" << p.first << ", " << p.second << ")";
        EXPECT_TRUE(insideUnitCircle(g) || pixelsFrom(outerCircle, g) <= onCurveTolerance)
            << "pixel (" << p.first << ", " << p.second << ") outside the unit circle";
    }
}

TEST(ChartPicture, ImpedanceGridCurvesAreCompleteAndUnbroken)
{
    const Drawing drawing = drawList(0);

    for (int x = 3; x <= 467; ++x) EXPECT_TRUE(drawing.isSet({x, 174})) << "real axis gap at column " << x;

    // Each curve, sampled wherever it is open, has a pixel at every sample, and
    // the pixels along each half of it (above and below the real axis) hang together.
    for (const GridCurve& curve : impedanceCurves()) {
        const Circle& c = curve.circle;
        SCOPED_TRACE("circle centre (" + std::to_string(c.centre.re) + ", " + std::to_string(c.centre.im) +
                     ") radius " + std::to_string(c.radius));
        const int samples = 20000;
        for (const int half : {1, -1}) {
            std::set<Pixel> stretch;
            for (int i = 0; i < samples; ++i) {
                const Gamma g = pointOn(c, 2.0 * pi * i / samples);
                if (g.im * half <= 0.0 || !insideUnitCircle(g) || !isOpen(curve, g)) continue;
                const Pixel p = pixelAt(g);
                EXPECT_TRUE(setNear(drawing, p)) << "nothing drawn near (" << p.first << ", " << p.second << ")";
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const Pixel q = {p.first + dx, p.second + dy};
                        if (drawing.isSet(q) && pixelsFrom(c, gammaAt(q)) <= onCurveTolerance) stretch.insert(q);
                    }
                }
            }
            if (!stretch.empty()) {
                EXPECT_EQ(componentCount(stretch), 1) << "half " << half;
            }
        }
    }

    std::set<Pixel> outer;
    for (const Pixel& p : drawing.pixels)
        if (pixelsFrom(outerCircle, gammaAt(p)) <= onCurveTolerance) outer.insert(p);
    EXPECT_EQ(componentCount(outer), 1) << "the outer circle is broken";
    EXPECT_EQ(componentCount(drawing.pixels), 1);
}

TEST(ChartPicture, ImpedanceGridMeetsCleanlyAtInfinity)
{
    // Within ten pixels of Gamma = +1 only the outer circle and the real axis are drawn.
    for (const Pixel& p : drawList(0).pixels) {
        const Gamma g = gammaAt(p);
        if (std::hypot(unitColumns * (g.re - 1.0), unitRows * g.im) > 10.0) continue;
        EXPECT_TRUE(pixelsFrom(outerCircle, g) <= onCurveTolerance || pixelsFromRealAxis(g) <= onCurveTolerance)
            << "pixel (" << p.first << ", " << p.second << ") crowds the point at infinity";
    }
}

TEST(ChartPicture, ImpedanceGridIsSymmetricAboutTheRealAxis)
{
    const std::set<Pixel> pixels = drawList(0).pixels;
    EXPECT_EQ(mirroredAboutCentreRow(pixels), pixels);
}

TEST(ChartPicture, AdmittanceGridIsTheImpedanceGridMirrored)
{
    EXPECT_EQ(drawList(1).pixels, mirroredAboutCentreColumn(drawList(0).pixels));
}

TEST(ChartPicture, SwrGridIsFiveThinClosedCirclesAroundTheCentre)
{
    const Drawing drawing = drawList(2);
    const std::vector<Circle> circles = swrCircles();

    for (const Pixel& p : drawing.pixels) {
        double nearest = 1e9;
        for (const Circle& c : circles) nearest = std::min(nearest, pixelsFrom(c, gammaAt(p)));
        EXPECT_LE(nearest, onCurveTolerance) << "stray pixel (" << p.first << ", " << p.second << ")";
        // A one-pixel closed line: every pixel touches exactly the two before and after it.
        EXPECT_EQ(setNeighbours(drawing, p), 2) << "at (" << p.first << ", " << p.second << ")";
    }
    for (const Circle& c : circles) {
        for (int i = 0; i < 3600; ++i) {
            const Pixel p = pixelAt(pointOn(c, 2.0 * pi * i / 3600));
            EXPECT_TRUE(setNear(drawing, p)) << "nothing drawn near (" << p.first << ", " << p.second << ")";
        }
    }
    EXPECT_EQ(componentCount(drawing.pixels), 5);
    EXPECT_EQ(mirroredAboutCentreRow(drawing.pixels), drawing.pixels);
    EXPECT_EQ(mirroredAboutCentreColumn(drawing.pixels), drawing.pixels);
}
