// A screen of rows over the scene, in pages: a title with the page's heading, the page's rows with
// the chosen one marked, the line of what taking a row said, and the line of its keys. Up and down
// choose, left and right turn the page, the take key (a click, on the row under the mouse) takes the
// row, close closes. What the rows say and what taking one does are the program's.
#pragma once

#include <SDL/SDL_events.h>

#include <string_view>

#include "quillon/input/inputrecord.hpp"
#include "quillon/language.hpp"

namespace quillon::shell {

struct ListContent {
    const Translated* title = nullptr;
    int pages = 1;
    std::u16string_view (*heading)(int page) = nullptr;
    int (*rowCount)(int page) = nullptr;
    std::u16string_view (*row)(int page, int index) = nullptr;
    const Translated* empty = nullptr;  // in place of the rows of a page without any
    const Translated* keysLine = nullptr;
    // The chosen row taken: the line to show under the rows (why nothing happened), null for none.
    // It may close the screen.
    const Translated* (*take)(int page, int index) = nullptr;
};

class ListScreen {
public:
    // Given by the program: close (two keys), the moves, and take (two keys, and click: the
    // mouse's left button, which other sources press too; a real click takes the row under the mouse).
    struct Keys {
        input::InputSource close, closeToo, up, down, left, right, take, takeToo, click;
    };
    static Keys keys;

    // The content, kept, not copied; the screen opens at page and row (the first, or the one given).
    static void open(const ListContent& content, int page = 0, int row = 0);
    static void close();
    static bool isOpen() { return content_ != nullptr; }
    static int page() { return page_; }
    static int chosen() { return chosen_; }
    static const Translated* message() { return message_; }

    // Takes one event: the real clicks of the mouse.
    static void handleEvent(const SDL_Event& event);
    // Once a frame after the input state is complete, while it is open: moves, turns, takes, closes.
    static void step();
    // Over the scene, in screen space; GL state is left as found.
    static void draw();

    // Where the rows are, in logical pixels (baselines from the bottom), and the row at a point of the
    // screen (origin top left, as the Cursor's), -1: none.
    static constexpr double firstBaseline = 360;
    static constexpr double rowStep = 30;
    static constexpr double rowSize = 17;
    static constexpr double rowX = 72;
    static int rowAt(int x, int y);

private:
    static void take(int row);

    static const ListContent* content_;
    static int page_;
    static int chosen_;
    static const Translated* message_;
    static bool clicked_;
};

}  // namespace quillon::shell
