// The player's language: the texts of the game looked up in its gettext catalogue, once for each
// language, so that a text shown every frame costs nothing but its drawing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quillon {

// Marks a text for the catalogue where it is only defined (xgettext collects the texts of N_,
// Translated's initialisers and translateUtf8); the name is gettext's own.
constexpr const char* N_(const char* msgid) { return msgid; }

// The language of the texts and pictures: the source language until one is set.
const std::string& language();
// Switches to code, which must be available (catalogues.hpp), and translates every Translated text
// again. Throws when the catalogue can't be opened.
void setLanguage(const std::string& code);

// msgid in the present language, in UTF-8: for the window caption and lines on the terminal.
std::string translateUtf8(const char* msgid);
// The same with each "%s" of the translation replaced by the next of values, in order (never given
// to printf: a translation is data). xgettext marks such texts c-format, so msgfmt --check makes
// every translation keep their number.
std::string translateUtf8(const char* msgid, std::initializer_list<std::string_view> values);

// A text of the game with static storage duration, in the present language: made when the program
// starts and again whenever the language is set, never while it is shown.
class Translated {
public:
    explicit Translated(const char* msgid);
    ~Translated();
    Translated(const Translated&) = delete;
    Translated& operator=(const Translated&) = delete;

    std::u16string_view view() const { return text_; }
    operator std::u16string_view() const { return text_; }

    // Calls visit with every Translated text of the program.
    template <class Visit>
    static void forEach(Visit visit) {
        for (const Translated* t = first_; t != nullptr; t = t->next_) visit(t->view());
    }

private:
    friend void setLanguage(const std::string& code);
    void translate();

    const char* msgid_;
    std::u16string text_;
    Translated* next_;
    static Translated* first_;
};

}  // namespace quillon
