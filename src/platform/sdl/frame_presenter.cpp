// Showing the frame buffers in the window. The 640 x 350 screen fills a 4:3
// rectangle, so its pixels are taller than wide, as the chart is drawn for;
// the strip's rows below it are stretched by the same factor. The picture is
// drawn by the CPU into the window's surface and, of the rows the screen and
// the strip marked as changed, only the pixels that differ from what the
// window shows are redrawn and sent, so a blinking caret or a tuned value
// costs next to nothing and an unchanged screen costs nothing at all.
#include "platform/sdl/frame_presenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sdl {

namespace {

constexpr int kDecorationAllowance = 64;  // title bar and panels, in display pixels

// The picture's height at a width of 640: 480 for the screen alone.
double pictureHeightAt640(int frameRows) { return 480.0 * frameRows / kScreenHeight; }

// The default window: the picture at the largest whole multiple of 640
// pixels wide that fits the display, else at 640.
SDL_Point defaultWindowSize(int frameRows) {
  const double height = pictureHeightAt640(frameRows);
  const auto sizeAt = [&](int k) { return SDL_Point{640 * k, static_cast<int>(std::lround(height * k))}; };
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return sizeAt(2);
  int k = 1;
  while (sizeAt(k + 1).x <= usable.w && sizeAt(k + 1).y <= usable.h - kDecorationAllowance) ++k;
  return sizeAt(k);
}

// a and b mixed with b's share w/256, each byte on its own.
uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t ag = (((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace

SDL_Rect pictureRect(int width, int height, int frameRows) {
  // Width to height is 4 * 350 to 3 * frameRows.
  const long long across = 4LL * kScreenHeight, down = 3LL * frameRows;
  long long w = width, h = height;
  if (w * down > h * across)
    w = h * across / down;
  else
    h = w * down / across;
  return SDL_Rect{(width - static_cast<int>(w)) / 2, (height - static_cast<int>(h)) / 2, static_cast<int>(w),
                  static_cast<int>(h)};
}

AxisScale scaleAxis(int framePixels, int windowPixels) {
  AxisScale a;
  a.source.resize(windowPixels);
  a.weight.resize(windowPixels);
  a.firstOut.assign(framePixels, windowPixels);
  a.lastOut.assign(framePixels, -1);
  const double s = static_cast<double>(windowPixels) / framePixels;
  for (int o = 0; o < windowPixels; ++o) {
    double from = 0, share = 0;
    if (s >= 1) {
      // The window pixel covers [o/s, (o+1)/s): one frame pixel, or the end
      // of one and the start of the next.
      from = std::floor(o / s);
      share = std::max(0.0, (o + 1) / s - (from + 1)) * s;
    } else {
      // Smaller than the frame: the two frame pixels nearest its centre.
      const double centre = std::max(0.0, (o + 0.5) / s - 0.5);
      from = std::floor(centre);
      share = centre - from;
    }
    int i = static_cast<int>(from);
    int w = static_cast<int>(std::lround(share * 256));
    if (w >= 256) {
      ++i;
      w = 0;
    }
    if (i >= framePixels - 1) {
      i = framePixels - 1;
      w = 0;
    }
    a.source[o] = i;
    a.weight[o] = static_cast<uint16_t>(w);
    for (int tap = i; tap <= (w > 0 ? i + 1 : i); ++tap) {
      a.firstOut[tap] = std::min(a.firstOut[tap], o);
      a.lastOut[tap] = std::max(a.lastOut[tap], o);
    }
  }
  return a;
}

std::unique_ptr<FramePresenter> FramePresenter::open(std::string& failure) {
  // On X11 the surface goes straight to the server, with no 3D renderer in
  // between, so that sending a few changed pixels stays cheap.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const SDL_Point size = defaultWindowSize(kScreenHeight);
  WindowPtr window(SDL_CreateWindow("VELMORA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                    SDL_WINDOW_RESIZABLE));
  if (!window) {
    failure = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window.get(), 320, 240);
  if (SDL_GetWindowSurface(window.get()) == nullptr) {
    failure = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<FramePresenter>(std::move(window));
}

FramePresenter::FramePresenter(WindowPtr window) : window_(std::move(window)) {
  SDL_GetWindowSize(window_.get(), &openedSize_.x, &openedSize_.y);
}

void FramePresenter::attachStrip(StripSource* source) {
  if (source == stripSource_) return;
  stripSource_ = source;
  strip_ = nullptr;
  stale_ = true;
  SDL_Point size{0, 0};
  SDL_GetWindowSize(window_.get(), &size.x, &size.y);
  const Uint32 flags = SDL_GetWindowFlags(window_.get());
  const bool placed = (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
  if (source == nullptr || placed || size.x != openedSize_.x || size.y != openedSize_.y) return;
  const SDL_Point grown = defaultWindowSize(frameRows());
  SDL_SetWindowSize(window_.get(), grown.x, grown.y);
  openedSize_ = grown;
}

SDL_Rect FramePresenter::pictureInWindow() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return pictureRect(w, h, frameRows());
}

// The strip is asked for only when the screen shows nothing new: bringing
// it up to date may take a while (its band figures after a long sweep), and
// the screen is not kept waiting for it.
bool FramePresenter::hasChanges() {
  if (stale_ || (screen_ != nullptr && screen_->changed())) return true;
  if (stripSource_ != nullptr) strip_ = &stripSource_->stripNow();
  return strip_ != nullptr && strip_->changed();
}

// Lays the picture out for the window's current surface; false when there is
// nothing to draw on.
bool FramePresenter::prepare(SDL_Surface* window) {
  shadow_.reset();
  target_ = window;
  if (window->format->BytesPerPixel != 4) {
    shadow_.reset(SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_XRGB8888));
    target_ = shadow_.get();
    if (!shadow_) return false;
  }
  laidOutFor_ = SDL_Point{window->w, window->h};
  picture_ = pictureRect(window->w, window->h, frameRows());
  xScale_ = scaleAxis(kScreenWidth, picture_.w);
  yScale_ = scaleAxis(frameRows(), picture_.h);
  return true;
}

void FramePresenter::present() {
  SDL_Surface* window = SDL_GetWindowSurface(window_.get());
  if (window == nullptr) return;
  // The window's surface is made anew when the window changes size.
  const bool resized = target_ == nullptr || (!shadow_ && target_ != window) || laidOutFor_.x != window->w ||
                       laidOutFor_.y != window->h || yScale_.firstOut.size() != static_cast<size_t>(frameRows());
  const bool recoloured = screen_ != nullptr && screen_->palette() != shownPalette_;
  // The changed rows are taken at every showing, a whole one too, so that
  // rows marked before it are not shown again after it.
  const Screen::RowRange rows = screen_ != nullptr ? screen_->takeChangedRows() : Screen::RowRange{};
  if (stale_ || resized || recoloured) {
    if (stripSource_ != nullptr) strip_ = &stripSource_->stripNow();
    if (strip_ != nullptr) strip_->takeChangedRows();
    if (!prepare(window)) return;
    if (screen_ != nullptr) {
      for (size_t i = 0; i < colours_.size(); ++i) {
        const Rgb c = egaColour(screen_->palette()[i]);
        colours_[i] = SDL_MapRGB(target_->format, c.r, c.g, c.b);
      }
      shownPalette_ = screen_->palette();
    }
    SDL_FillRect(target_, nullptr, SDL_MapRGB(target_->format, 0, 0, 0));
    if (screen_ != nullptr) {
      drawRect(picture_);
      noteShown(0, (strip_ != nullptr ? kFrameHeight : kScreenHeight) - 1);
    }
    send({SDL_Rect{0, 0, window->w, window->h}}, window);
    stale_ = false;
    return;
  }
  if (screen_ == nullptr) return;
  // The screen's rows go out first: the strip may take a while to bring up
  // to date.
  if (!rows.empty()) showDifferingRows(std::max(rows.top, 0), std::min(rows.bottom, kScreenHeight - 1), window);
  if (stripSource_ == nullptr) return;
  strip_ = &stripSource_->stripNow();
  const Screen::RowRange stripRows = strip_->takeChangedRows();
  if (!stripRows.empty())
    showDifferingRows(kScreenHeight + std::max(stripRows.top, 0),
                      kScreenHeight + std::min(stripRows.bottom, kStripHeight - 1), window);
}

void FramePresenter::noteShown(int top, int bottom) {
  shown_.resize(static_cast<size_t>(kFrameHeight) * kScreenWidth);
  for (int y = top; y <= bottom; ++y)
    std::memcpy(shown_.data() + static_cast<ptrdiff_t>(y) * kScreenWidth, frameRow(y), kScreenWidth);
}

// Rows that differ are gathered into blocks, each as wide as the pixels
// that differ in it; a block goes on over up to a text row of equal rows,
// so that the cells of one text line and of the lines near it go out as one
// rectangle rather than as many.
void FramePresenter::showDifferingRows(int top, int bottom, SDL_Surface* window) {
  constexpr int kLongestGap = 14;
  shown_.resize(static_cast<size_t>(kFrameHeight) * kScreenWidth);
  std::vector<SDL_Rect> rects;
  FrameArea block{kScreenWidth, -1, -1, -1};  // none while y2 < 0
  const auto finish = [&] {
    if (block.y2 < 0) return;
    const SDL_Rect rect = windowRectOf(block);
    if (rect.w > 0 && rect.h > 0) {
      drawRect(rect);
      rects.push_back(rect);
    }
    block = FrameArea{kScreenWidth, -1, -1, -1};
  };
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* now = frameRow(y);
    uint8_t* was = shown_.data() + static_cast<ptrdiff_t>(y) * kScreenWidth;
    if (std::memcmp(now, was, kScreenWidth) == 0) continue;
    int x1 = 0, x2 = kScreenWidth - 1;
    while (now[x1] == was[x1]) ++x1;
    while (now[x2] == was[x2]) --x2;
    std::memcpy(was, now, kScreenWidth);
    if (block.y2 >= 0 && y - block.y2 > kLongestGap) finish();
    if (block.y2 < 0) block.y1 = y;
    block.y2 = y;
    block.x1 = std::min(block.x1, x1);
    block.x2 = std::max(block.x2, x2);
  }
  finish();
  send(rects, window);
}

void FramePresenter::send(const std::vector<SDL_Rect>& rects, SDL_Surface* window) {
  if (rects.empty()) return;
  if (shadow_) {
    for (SDL_Rect area : rects) SDL_BlitSurface(shadow_.get(), &area, window, &area);
  }
  SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
}

// The window pixels that show any pixel of the area.
SDL_Rect FramePresenter::windowRectOf(const FrameArea& area) const {
  int x1 = picture_.w, x2 = -1, y1 = picture_.h, y2 = -1;
  for (int x = area.x1; x <= area.x2; ++x) {
    x1 = std::min(x1, xScale_.firstOut[x]);
    x2 = std::max(x2, xScale_.lastOut[x]);
  }
  for (int y = area.y1; y <= area.y2; ++y) {
    y1 = std::min(y1, yScale_.firstOut[y]);
    y2 = std::max(y2, yScale_.lastOut[y]);
  }
  if (x2 < x1 || y2 < y1) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{picture_.x + x1, picture_.y + y1, x2 - x1 + 1, y2 - y1 + 1};
}

const uint8_t* FramePresenter::frameRow(int y) const {
  if (y < kScreenHeight || strip_ == nullptr) return screen_->pixels() + static_cast<ptrdiff_t>(y) * kScreenWidth;
  return strip_->pixels() + static_cast<ptrdiff_t>(y - kScreenHeight) * kScreenWidth;
}

const uint32_t* FramePresenter::stretchedRow(int y, int x, int w) {
  // The row found or made here is kept for the next call: the other one
  // goes first.
  for (size_t i = 0; i < stretched_.size(); ++i) {
    const StretchedRow& row = stretched_[i];
    if (row.y != y || row.x != x || row.w != w) continue;
    stretchedNext_ = static_cast<int>(i ^ 1);
    return row.pixels.data();
  }
  StretchedRow& row = stretched_[static_cast<size_t>(stretchedNext_)];
  stretchedNext_ ^= 1;
  row.y = y;
  row.x = x;
  row.w = w;
  row.pixels.resize(static_cast<size_t>(w));
  const uint8_t* from = frameRow(y);
  for (int i = 0; i < w; ++i) {
    const int sx = xScale_.source[static_cast<size_t>(x + i)];
    const uint32_t wx = xScale_.weight[static_cast<size_t>(x + i)];
    uint32_t c = colours_[from[sx] & 15];
    if (wx != 0) c = blend(c, colours_[from[sx + 1] & 15], wx);
    row.pixels[static_cast<size_t>(i)] = c;
  }
  return row.pixels.data();
}

// Draws the picture's pixels inside `rect` (window coordinates within the
// picture) from the screen and the strip: each frame row is stretched
// across once, and each window row is a copy of one such row or a blend of
// two.
void FramePresenter::drawRect(const SDL_Rect& rect) {
  const bool locked = SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) == 0;
  if (SDL_MUSTLOCK(target_) && !locked) return;
  // The colours or the layout may have changed since the rows were stretched.
  for (StretchedRow& row : stretched_) row.y = -1;
  const int x = rect.x - picture_.x;
  for (int oy = rect.y; oy < rect.y + rect.h; ++oy) {
    const int ly = oy - picture_.y;
    const int sy = yScale_.source[static_cast<size_t>(ly)];
    const uint32_t wy = yScale_.weight[static_cast<size_t>(ly)];
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) +
                                            static_cast<ptrdiff_t>(oy) * target_->pitch) +
                rect.x;
    const uint32_t* upper = stretchedRow(sy, x, rect.w);
    if (wy == 0) {
      std::memcpy(out, upper, static_cast<size_t>(rect.w) * sizeof(uint32_t));
      continue;
    }
    const uint32_t* lower = stretchedRow(sy + 1, x, rect.w);
    for (int i = 0; i < rect.w; ++i) out[i] = blend(upper[i], lower[i], wy);
  }
  if (locked) SDL_UnlockSurface(target_);
}

}  // namespace platform::sdl
