// The screens' order and who answers for each.
#include "app/screens.hpp"

namespace app {

namespace {

// Indexed by the Screen's value. Every entry starts null, which isOpen reads as closed until
// answerOpen stores a function there.
bool (*answers[screenCount])() = {};

}  // namespace

void answerOpen(const Screen screen, bool (*const isOpen)()) { answers[static_cast<int>(screen)] = isOpen; }

bool isOpen(const Screen screen) {
    if (screen == Screen::play) return true;
    bool (*const answer)() = answers[static_cast<int>(screen)];
    return answer != nullptr && answer();
}

Screen topScreen() {
    bool open[screenCount];
    for (int i = 0; i < screenCount; ++i) open[i] = isOpen(static_cast<Screen>(i));
    return topOf(open);
}

Screen topOf(const bool (&open)[screenCount]) {
    // The enum's order is the priority: with pauseScreen (1) and title (5) both open, the scan
    // stops at 1.
    for (int i = 0; i < screenCount; ++i) {
        if (open[i]) return static_cast<Screen>(i);
    }
    return Screen::play;
}

}  // namespace app
