/*
 * A blocked pop-up gives the script no window handle, which becomes 0 there, a warning in the log
 * and a false result.
 */
#include "engine/web/browser_url_opener.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"

namespace engine {

bool BrowserUrlOpener::open(const std::string& url) {
  const int opened = EM_ASM_INT({
    const tab = window.open(UTF8ToString($0), "_blank");
    if (tab) tab.opener = null;
    return tab ? 1 : 0;
  }, url.c_str());
  if (!opened) Log::warning("the browser did not open " + url);
  return opened != 0;
}

}  // namespace engine
