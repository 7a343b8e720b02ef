// The store shared by the game logic and the engine: numbered game variables and actor slots.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quillon/system/actor.hpp"
#include "quillon/system/gamestring.hpp"

namespace quillon::system {

// A tagged value: integer, floating, boolean or an owned UTF-16 text.
class GameVar {
public:
    enum class Type : std::int32_t { integer = 0, floating = 1, boolean = 2, string = 3 };

    GameVar() = default;
    GameVar(const GameVar& other);
    GameVar& operator=(const GameVar& other);
    ~GameVar();

    GameVar& operator=(std::int32_t v);
    GameVar& operator=(double v);
    GameVar& operator=(bool v);
    GameVar& operator=(std::u16string_view v);
    // A literal would otherwise take the pointer-to-bool conversion and store true.
    GameVar& operator=(const char16_t* v) { return *this = std::u16string_view(v); }

    Type type() const { return type_; }

    // Pointer to the value when the type matches T, else null.
    // T is std::int32_t, double, bool or GameString.
    template <class T> T* peek();
    template <class T> const T* peek() const;
    // The value when the type matches T; otherwise raises "get failed".
    // get<GameString> hands out the variable's own buffer: it stays owned by the variable.
    template <class T> T get() const;

    // A string variable becomes floating; raises and stays unchanged when its text is no decimal number.
    GameVar& operator+=(std::int32_t n);
    GameVar& operator-=(std::int32_t n);

    std::u16string toString() const;
    // Appends what toString gives to out, without allocating when out has room.
    void appendTo(std::u16string& out) const;

private:
    void release();
    GameVar& add(std::int64_t delta);

    Type type_ = Type::integer;
    union {
        std::int32_t integer_ = 0;
        double floating_;
        bool boolean_;
        GameString string_;
    };
};

#define QUILLON_GAMEVAR_ACCESS(T)                       \
    extern template T* GameVar::peek<T>();              \
    extern template const T* GameVar::peek<T>() const;  \
    extern template T GameVar::get<T>() const;
QUILLON_GAMEVAR_ACCESS(std::int32_t)
QUILLON_GAMEVAR_ACCESS(double)
QUILLON_GAMEVAR_ACCESS(bool)
QUILLON_GAMEVAR_ACCESS(GameString)
#undef QUILLON_GAMEVAR_ACCESS

// Raises "slot index <index> outside the table of <capacity> slots".
[[noreturn]] void slotIndexOutOfRange(std::int64_t index, std::uint32_t capacity);

// A fixed table allocated once; every access raises count to one past the index.
template <class T>
class SlotTable {
public:
    explicit SlotTable(std::uint32_t capacity)
        : elements_(std::make_unique<T[]>(capacity)), capacity_(capacity) {}

    // Raises for an index outside 0..capacity-1 instead of touching memory past the table.
    T& operator[](std::int64_t index) {
        if (index < 0 || index >= capacity_) slotIndexOutOfRange(index, capacity_);
        const auto slot = static_cast<std::uint32_t>(index);
        if (slot >= count_) count_ = slot + 1;
        return elements_[slot];
    }
    std::uint32_t count() const { return count_; }
    std::uint32_t capacity() const { return capacity_; }

    // Every slot and the count of other, a table of the same capacity: a whole table set aside and
    // put back exactly, count included, so that the walks over it visit the same slots again.
    void copyFrom(const SlotTable& other) {
        if (other.capacity_ != capacity_) slotIndexOutOfRange(other.capacity_ - 1, capacity_);
        std::copy(other.elements_.get(), other.elements_.get() + capacity_, elements_.get());
        count_ = other.count_;
    }

    // visitor(T&, index) for every slot up to the capacity, leaving count as it is: for setting up
    // a table without marking its slots used.
    template <class Visitor>
    void forEverySlot(Visitor&& visitor) {
        for (std::uint32_t i = 0; i < capacity_; ++i) visitor(elements_[i], static_cast<int>(i));
    }

    // visitor(T&, index) for 0..count-1; a non-zero result stops the walk and is returned.
    template <class Visitor>
    int forEach(Visitor&& visitor) {
        for (std::uint32_t i = 0; i < count_; ++i) {
            const int stop = visitor(elements_[i], static_cast<int>(i));
            if (stop != 0) return stop;
        }
        return 0;
    }

private:
    std::unique_ptr<T[]> elements_;
    std::uint32_t capacity_;
    std::uint32_t count_ = 0;
};

class Variables {
public:
    static constexpr std::uint32_t commonCapacity = 64000;
    static constexpr std::uint32_t actorCapacity = 10000;

    Variables();
    virtual ~Variables() = default;

    // Writes every common slot that does not hold integer 0 to "../sav/" + name.
    virtual void save(std::u16string_view name);

    SlotTable<GameVar> common{commonCapacity};
    SlotTable<Actor> actor{actorCapacity};

private:
    std::vector<unsigned char> saveBuffer_;
};

// The one store of the program, created at start-up before the window opens.
extern Variables variables;

}  // namespace quillon::system
