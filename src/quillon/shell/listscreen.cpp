// The list screen's navigation and picture.
#include "quillon/shell/listscreen.hpp"

#include "quillon/cursor.hpp"
#include "quillon/shell/screentext.hpp"

namespace quillon::shell {

ListScreen::Keys ListScreen::keys = {};
const ListContent* ListScreen::content_ = nullptr;
int ListScreen::page_ = 0;
int ListScreen::chosen_ = 0;
const Translated* ListScreen::message_ = nullptr;
bool ListScreen::clicked_ = false;

namespace {


constexpr double titleX = 40;
constexpr double headingX = 300;
constexpr double titleY = 420;
constexpr double titleSize = 32;
constexpr double markX = 48;
constexpr double messageY = 58;
constexpr double keysY = 30;
constexpr double lineSize = 16;

}  // namespace

// The row is checked against the page already settled: a page out of range becomes page 0, and the
// row must then fit that page. An empty page gives row 0.
void ListScreen::open(const ListContent& content, const int page, const int row) {
    content_ = &content;
    page_ = page >= 0 && page < content.pages ? page : 0;
    const int rows = content.rowCount(page_);
    chosen_ = row >= 0 && row < rows ? row : 0;
    message_ = nullptr;
    clicked_ = false;
}

void ListScreen::close() {
    // page_ and chosen_ keep their last values, so page() and chosen() still answer after closing.
    content_ = nullptr;
    message_ = nullptr;
}

void ListScreen::handleEvent(const SDL_Event& event) {
    if (content_ != nullptr && event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        clicked_ = true;
    }
}

int ListScreen::rowAt(const int x, const int y) {
    if (content_ == nullptr || x < 0 || x >= pictureWidth) return -1;
    // A row is the band from halfway to the row above to halfway to the row below its baseline.
    const double fromTop = pictureHeight - firstBaseline - rowSize / 2;
    // At the middle of row 0's text, y equals fromTop and this gives 0.5; 15 pixels lower it gives
    // 1.0, where row 1 begins.
    const double at = (y - fromTop) / rowStep + 0.5;
    // Tested before the cast, which truncates towards zero: -0.3 would otherwise count as row 0.
    if (at < 0) return -1;
    const int row = static_cast<int>(at);
    return row < content_->rowCount(page_) ? row : -1;
}

void ListScreen::take(const int row) {
    chosen_ = row;
    // The callback may close the screen and leave content_ null, so step() does nothing more after
    // calling this.
    message_ = content_->take(page_, row);
}

void ListScreen::step() {
    const bool clicked = clicked_;
    // Used up before any return, so a click counts for one step only.
    clicked_ = false;
    if (content_ == nullptr) return;
    if (input::pressedThisFrame(keys.close) || input::pressedThisFrame(keys.closeToo)) {
        close();
        return;
    }
    const int pages = content_->pages;
    const bool left = input::pressedThisFrame(keys.left);
    const bool right = input::pressedThisFrame(keys.right);
    // Adding pages - 1 keeps the sum from going negative: page 0 of 3 gives 2 % 3 = 2. pages must
    // be at least 1.
    if (left) page_ = (page_ + pages - 1) % pages;
    if (right) page_ = (page_ + 1) % pages;
    if (left || right) {
        chosen_ = 0;
        message_ = nullptr;
    }
    const int rows = content_->rowCount(page_);
    if (input::pressedThisFrame(keys.up) && chosen_ > 0) {
        --chosen_;
        message_ = nullptr;
    }
    if (input::pressedThisFrame(keys.down) && chosen_ + 1 < rows) {
        ++chosen_;
        message_ = nullptr;
    }
    // Without a real click, the press came from another source and falls through to take the
    // chosen row.
    if (input::pressedThisFrame(keys.click) && clicked) {
        // A real click takes the row it is on, and nothing when it is on none.
        const int at = rowAt(Cursor::x, Cursor::y);
        if (at >= 0) take(at);
        return;
    }
    // The bound matters on an empty page, where chosen_ is 0 and so is rows.
    if ((input::pressedThisFrame(keys.take) || input::pressedThisFrame(keys.takeToo) || input::pressedThisFrame(keys.click)) && chosen_ < rows) take(chosen_);
}

void ListScreen::draw() {
    if (content_ == nullptr) return;
    const ScreenTextSpace space;
    util::ScreenSpace::shade(0.6);
    screenLine(*content_->title, titleX, titleY, titleSize, headingX - titleSize / 2);
    if (content_->heading != nullptr) screenLine(content_->heading(page_), headingX, titleY, titleSize);
    const int rows = content_->rowCount(page_);
    if (rows == 0 && content_->empty != nullptr) screenLine(*content_->empty, rowX, firstBaseline, rowSize);
    for (int i = 0; i < rows; ++i) {
        // Nothing scrolls: row 9 has its baseline at 90, but row 10 would be at 60, almost on the
        // message at 58.
        const double y = firstBaseline - rowStep * i;
        if (i == chosen_) screenLine(u">", markX, y, rowSize, rowX);
        screenLine(content_->row(page_, i), rowX, y, rowSize);
    }
    if (message_ != nullptr) screenLine(*message_, titleX, messageY, lineSize);
    if (content_->keysLine != nullptr) screenLine(*content_->keysLine, titleX, keysY, lineSize);
}

}  // namespace quillon::shell
