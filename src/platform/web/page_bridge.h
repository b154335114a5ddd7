// The calls from the program's side of the page into the page's script
// (page.js): events, waits, the canvas, the beep, storage and downloads.
// Those marked "async" let the browser run until they are done (ASYNCIFY),
// so they may only be called where the program may wait. Their JS names
// carry the prefix of emscripten's async imports, which callers must link to.
#pragma once

#include <emscripten/em_macros.h>

#include <cstdint>

extern "C" {

// Opens the page's persistent storage and makes it the current directory;
// async. 0 when the browser refused it (files then live only in the page).
int velmora_page_open_storage() EM_IMPORT(__asyncjs__velmora_page_open_storage);

// The next keyboard or mouse event, or 0 when none waits: 1 a key went down,
// 2 up, 3 the page lost the keyboard, 4 a key script came
// (velmora_page_script_size and velmora_page_copy_script give it), 5 a mouse
// button went down or the wheel turned on the canvas (velmora_page_mouse
// gives it). `key` and `code` get the event's key and
// code values (cut to `cap` bytes, terminated); info[0] the typed character
// (0 when the key value is not one character), info[1] the flags: 1 ctrl,
// 2 alt, 4 the browser's own repetition.
int velmora_page_next_event(char* key, char* code, int cap, int* info);

// The mouse event of the last event of type 5, as kPageMouseValues numbers:
// 0 a press or 1 a wheel turn, the button (0 left, 2 right), x and y from the
// canvas's corner, the canvas's width and height (CSS pixels), the wheel's
// deltaX, deltaY and deltaMode, and 1 when Shift was held.
inline constexpr int kPageMouseValues = 10;
void velmora_page_mouse(double* values);

// The key script of the last event of type 4: its size in bytes (UTF-8).
int velmora_page_script_size();
// Copies that script to `out`, terminated; `cap` is at least its size + 1.
void velmora_page_copy_script(char* out, int cap);
// The program refused that script; `reason` says why.
void velmora_page_script_refused(const char* reason);

// Lets the browser run until a keyboard event arrives or `ms` milliseconds
// pass; async. `waitingForKey` marks the program as idle with no key left.
void velmora_page_wait(double ms, int waitingForKey) EM_IMPORT(__asyncjs__velmora_page_wait);

// Lets the browser run for a moment (to show the canvas, take events); async.
void velmora_page_yield() EM_IMPORT(__asyncjs__velmora_page_yield);

// Copies rows y1..y2 of the RGBA picture at `rgba`, 640 pixels wide and
// `rows` high, to the canvas, which takes that height first (and the shape
// on the page that goes with it) when it has another.
void velmora_page_show_rows(const uint8_t* rgba, int y1, int y2, int rows);

void velmora_page_beep();

// Stores a file: written to a temporary, renamed over the old one, then kept
// in the browser's storage in one transaction; async. 0 when that failed:
// the old file is then left as it was.
int velmora_page_save_file(const char* name, const uint8_t* bytes, int length)
    EM_IMPORT(__asyncjs__velmora_page_save_file);
// Removes a stored file: 1 when it is gone (or there was none), 0 otherwise.
int velmora_page_remove_file(const char* name) EM_IMPORT(__asyncjs__velmora_page_remove_file);
// The name of the oldest file dropped on the page (or named by ?load=) not
// yet taken, copied with its 0 into `name` (cap bytes): its length, or 0
// when none is waiting.
int velmora_page_take_drop(char* name, int cap);

// Offers one file of the program's own (a print job's, an export's) for
// download; `startsSet` 1 for the first file of a set, which begins a new
// entry of the list, 0 for the files after it in the same entry.
void velmora_page_offer_file(const char* name, const uint8_t* bytes, int length, int startsSet);

// The program has ended.
void velmora_page_ended();

}
