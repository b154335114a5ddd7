// The schematic view of the network ("=") and the element symbols it is
// drawn from. Symbols are lines in colour 15 at absolute screen pixels; the
// element editor uses them for its line-connection pictures.
#pragma once

struct App;

namespace output {

// The kind that draws the bare conductor pair of a position without element.
inline constexpr char kEmptyPosition = ' ';

// Symbol origins: cell k (1..8) at x = kFirstCellX + kCellPitch (k - 1).
inline constexpr int kFirstCellX = 20;
inline constexpr int kCellPitch = 54;
inline constexpr int kSymbolY = 129;

// Draws the symbol of one kind ("Z", "L", "C", "T" or kEmptyPosition) and
// connection ("S", "P"; "0".."4" for "T") with its origin at screen pixel
// (x0, y0), whatever the viewport; the viewport is left as it was. A
// combination without a symbol draws nothing at all.
void drawElementSymbol(App& app, char kind, char connection, int x0, int y0);

// The chart band (0,117)-(470,232) under the schematic, held in
// chartSaveMiddle. Restoring puts it back unchanged and sets the chart
// viewport again.
void saveChartBand(App& app);
void restoreChartBand(App& app);

// Clears (7,117)-(463,232) to colour 0 and frames it with (8,118)-(462,231)
// in colour 14: the ground of the schematic and of the line pictures.
void clearSchematicBand(App& app);

// Draws the schematic of the network over the band: elements 1..elementCount
// and bare conductor pairs for the remaining positions up to 8.
void drawSchematic(App& app);

// =: shows the schematic until a key other than "W" ("W" prints the screen
// and the schematic stays), then restores the chart band.
void schematicView(App& app);

}  // namespace output
