// The bridge functions of page_bridge.h: each hands over to the page's
// script (page.js), which keeps the state of the page.
#include "platform/web/page_bridge.h"

#include <emscripten.h>

// Passes each C++ call on to a method of the VelmoraPage script object. The EM_ASYNC_JS bodies
// await a promise and hold the C++ caller until it settles, whereas the EM_JS bodies finish within
// the call.
EM_ASYNC_JS(int, velmora_page_open_storage, (), { return await VelmoraPage.openStorage(); });

EM_JS(int, velmora_page_next_event, (char* key, char* code, int cap, int* info),
      { return VelmoraPage.nextEvent(key, code, cap, info); });

EM_JS(void, velmora_page_mouse, (double* values), { VelmoraPage.mouseValues(values); });

EM_JS(int, velmora_page_script_size, (), { return lengthBytesUTF8(VelmoraPage.script); });

EM_JS(void, velmora_page_copy_script, (char* out, int cap), { stringToUTF8(VelmoraPage.script, out, cap); });

EM_JS(void, velmora_page_script_refused, (const char* reason),
      { VelmoraPage.scriptErrors.push(UTF8ToString(reason)); });

EM_ASYNC_JS(void, velmora_page_wait, (double ms, int waitingForKey),
            { await VelmoraPage.wait(ms, waitingForKey); });

EM_ASYNC_JS(void, velmora_page_yield, (), { await VelmoraPage.yieldOnce(); });

EM_JS(void, velmora_page_show_rows, (const uint8_t* rgba, int y1, int y2, int rows),
      { VelmoraPage.showRows(rgba, y1, y2, rows); });

EM_JS(void, velmora_page_beep, (), { VelmoraPage.beep(); });

// The slice copies the bytes out of the program's heap before the await, so the save works on its
// own copy whatever C++ later does with that memory.
EM_ASYNC_JS(int, velmora_page_save_file, (const char* name, const uint8_t* bytes, int length),
            { return await VelmoraPage.saveFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length)); });

EM_ASYNC_JS(int, velmora_page_remove_file, (const char* name),
            { return await VelmoraPage.removeFile(UTF8ToString(name)); });

EM_JS(int, velmora_page_take_drop, (char* name, int cap), { return VelmoraPage.takeDrop(name, cap); });

EM_JS(void, velmora_page_offer_file, (const char* name, const uint8_t* bytes, int length, int startsSet), {
  VelmoraPage.offerFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length), startsSet !== 0);
});

EM_JS(void, velmora_page_ended, (), { VelmoraPage.ended(); });
