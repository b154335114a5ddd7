// The window and its picture: the 640 x 350 screen shown at a 4:3 shape (so
// the chart's circles are round) with the strip below it stretched alike,
// letterboxed in a resizable window, with crisp text.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/strip.h"

namespace platform::sdl {

// The largest rectangle centred in an area of the given size that shows a
// frame of 640 x `frameRows` pixels with the screen's 350 rows at 4:3: the
// 4:3 rectangle itself for the screen alone.
SDL_Rect pictureRect(int width, int height, int frameRows);

// How one axis of the frame is stretched over the window: each window
// pixel takes frame pixel `source` blended with the next one by `weight`
// (0..256). When the window is larger than the frame, a window pixel covers
// at most the edge of two frame pixels, so every frame pixel keeps an even
// size and only the window pixels on its edges are blended.
struct AxisScale {
  std::vector<int> source;       // one per window pixel
  std::vector<uint16_t> weight;  // of source + 1, in 256ths
  std::vector<int> firstOut;     // one per frame pixel: the window pixels it reaches
  std::vector<int> lastOut;
};
AxisScale scaleAxis(int framePixels, int windowPixels);

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class FramePresenter {
 public:
  // Opens the window; nothing, with the reason in `failure`, when there is
  // no display to open it on.
  static std::unique_ptr<FramePresenter> open(std::string& failure);

  explicit FramePresenter(WindowPtr window);

  void attach(const Screen& screen) { screen_ = &screen; }

  // The strip shown below the screen, asked for at every showing; nothing
  // for none. A window still at the size it opened with takes the default
  // size of the new picture, so that it grows by the strip's rows.
  void attachStrip(StripSource* source);

  // The rows of the picture: the screen's, and the strip's when there is one.
  int frameRows() const { return stripSource_ != nullptr ? kFrameHeight : kScreenHeight; }

  // Where the picture lies in the window, in the window's coordinates (those
  // of its mouse events).
  SDL_Rect pictureInWindow() const;

  // The whole window must be drawn again (exposed or resized).
  void invalidate() { stale_ = true; }

  // Whether presenting would show anything: the screen or the strip, brought
  // up to date, marked rows as changed, or the window needs drawing.
  bool hasChanges();

  // Shows the rows the screen and the strip marked as changed since they
  // were last shown (taking them), or the whole window when it needs
  // drawing; does nothing otherwise.
  void present();

 private:
  // A block of frame pixels, inclusive bounds.
  struct FrameArea {
    int x1, y1, x2, y2;
  };

  bool prepare(SDL_Surface* window);
  // Rows top..bottom of the picture: the blocks of them whose pixels differ
  // from what the window shows, drawn and sent.
  void showDifferingRows(int top, int bottom, SDL_Surface* window);
  // Hands drawn rectangles of the window to the window system.
  void send(const std::vector<SDL_Rect>& rects, SDL_Surface* window);
  // Notes rows top..bottom of the picture as shown.
  void noteShown(int top, int bottom);
  SDL_Rect windowRectOf(const FrameArea& area) const;
  void drawRect(const SDL_Rect& rect);
  // Row y of the picture: the screen's rows, then the strip's.
  const uint8_t* frameRow(int y) const;
  // Frame row y in window pixels, columns x..x+w-1 of the picture: the row's
  // colours stretched across, kept for the next row that takes it too.
  const uint32_t* stretchedRow(int y, int x, int w);

  WindowPtr window_;
  SurfacePtr shadow_;               // 32-bit drawing surface when the window's is not
  SDL_Surface* target_ = nullptr;   // where the picture is drawn: the window's surface or shadow_
  SDL_Point laidOutFor_{0, 0};      // the window size the picture is laid out for
  SDL_Rect picture_{0, 0, 0, 0};    // the 4:3 picture within the window
  AxisScale xScale_, yScale_;
  std::array<uint32_t, 16> colours_{};  // the palette in the target's pixel format
  const Screen* screen_ = nullptr;
  StripSource* stripSource_ = nullptr;
  const Strip* strip_ = nullptr;    // the strip as its source last gave it
  SDL_Point openedSize_{0, 0};      // the window's size when it opened
  std::array<uint8_t, 16> shownPalette_{};
  // The picture's colour indices as the window shows them: the screen and
  // the strip mark whole rows as changed, and a row is drawn again only
  // where its pixels differ from these, so that a changed number in the
  // panel redraws that number, not the breadth of the window.
  std::vector<uint8_t> shown_;
  // Two frame rows stretched across, for the window rows between them.
  struct StretchedRow {
    int y = -1, x = 0, w = 0;
    std::vector<uint32_t> pixels;
  };
  std::array<StretchedRow, 2> stretched_;
  int stretchedNext_ = 0;  // the one replaced next
  bool stale_ = true;
};

}  // namespace platform::sdl
