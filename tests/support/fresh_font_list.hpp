// The engine's font list empty and unread for one test: a member of a fixture that reads the list.
#pragma once

namespace testsupport {

// Empties the font list when the fixture is made and again when it goes, so that no test sees
// another's fonts.
class FreshFontList {
public:
    FreshFontList();
    ~FreshFontList();
    // Empty again, for a test that reads the list once per case of a table.
    void forget();
    FreshFontList(const FreshFontList&) = delete;
    FreshFontList& operator=(const FreshFontList&) = delete;
};

}  // namespace testsupport
