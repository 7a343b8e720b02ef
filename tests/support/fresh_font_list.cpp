// The engine's font list emptied around a test.
#include "support/fresh_font_list.hpp"

#include "quillon/resourceloader.hpp"

namespace testsupport {

void FreshFontList::forget() {
    quillon::fontList.clear();
    quillon::fontListLoaded = false;
}

FreshFontList::FreshFontList() { forget(); }

FreshFontList::~FreshFontList() { forget(); }

}  // namespace testsupport
