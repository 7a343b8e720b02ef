// The window's name as the desktop shows it, in any language under any locale.
#pragma once

#include <string>

namespace quillon {

// SDL's caption (the UTF-8 _NET_WM_NAME) and the window's legacy WM_NAME, which SDL writes in the
// locale's encoding and so leaves empty for a Japanese name under a C locale: there it is written as
// STRING for a name in ASCII, as UTF8_STRING otherwise. Before the window opens it is kept for it.
void setWindowName(const std::string& utf8);
// Writes the legacy name again into the window SDL opened: after every video mode it sets.
void nameOpenedWindow();

}  // namespace quillon
