// The shared store: tagged game variables, the slot tables and the binary save of the common table.
#include "quillon/system/variables.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "util/decimal.hpp"
#include "util/exception.hpp"
#include "util/utf.hpp"

namespace quillon::system {

// Every change of a tagged value goes through release first, so a string's heap buffer is freed
// before the tag and the union member are set anew. Readers go the other way: peek checks the tag,
// and get raises where peek gives null. Saving walks the used part of the common table, appends
// one little-endian record per slot to a reused buffer, and writes that buffer out in one go. The
// tag and the union must change together, since release, the copies and the save trust the tag
// alone.
GameVar::GameVar(const GameVar& other) : type_(other.type_) {
    switch (other.type_) {
    case Type::integer: integer_ = other.integer_; break;
    case Type::floating: floating_ = other.floating_; break;
    case Type::boolean: boolean_ = other.boolean_; break;
    case Type::string: string_ = makeGameString(other.string_.view()); break;
    }
}

GameVar& GameVar::operator=(const GameVar& other) {
    if (this == &other) return *this;
    // Text goes to the view overload, which copies before it frees, so a failed allocation leaves
    // this variable as it was. The string case of the switch below is therefore not reached.
    if (other.type_ == Type::string) return *this = other.string_.view();
    release();
    type_ = other.type_;
    switch (other.type_) {
    case Type::integer: integer_ = other.integer_; break;
    case Type::floating: floating_ = other.floating_; break;
    case Type::boolean: boolean_ = other.boolean_; break;
    case Type::string: break;
    }
    return *this;
}

GameVar::~GameVar() { release(); }

// Leaves a former string as integer 0, so its freed buffer can't be freed again by the destructor.
// Other types stay untouched, as they own nothing and the callers overwrite them.
void GameVar::release() {
    if (type_ != Type::string) return;
    releaseGameString(string_);
    type_ = Type::integer;
    integer_ = 0;
}

GameVar& GameVar::operator=(std::int32_t v) {
    release();
    type_ = Type::integer;
    integer_ = v;
    return *this;
}

GameVar& GameVar::operator=(double v) {
    release();
    type_ = Type::floating;
    floating_ = v;
    return *this;
}

GameVar& GameVar::operator=(bool v) {
    release();
    type_ = Type::boolean;
    boolean_ = v;
    return *this;
}

GameVar& GameVar::operator=(std::u16string_view v) {
    // Copied before the old text goes: v may be a view of it, and a failed copy keeps the old value.
    const GameString copy = makeGameString(v);
    release();
    type_ = Type::string;
    // Ownership of the buffer passes to the variable here: GameString has no destructor, so the
    // local going out of scope frees nothing.
    string_ = copy;
    return *this;
}

template <class T>
T* GameVar::peek() {
    // Casting const away is allowed because this overload is called only on a non-const variable.
    return const_cast<T*>(static_cast<const GameVar*>(this)->peek<T>());
}

template <class T>
const T* GameVar::peek() const {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return type_ == Type::integer ? &integer_ : nullptr;
    } else if constexpr (std::is_same_v<T, double>) {
        return type_ == Type::floating ? &floating_ : nullptr;
    } else if constexpr (std::is_same_v<T, bool>) {
        return type_ == Type::boolean ? &boolean_ : nullptr;
    } else {
        static_assert(std::is_same_v<T, GameString>, "a game variable holds int32, double, bool or text");
        return type_ == Type::string ? &string_ : nullptr;
    }
}

template <class T>
T GameVar::get() const {
    const T* const value = peek<T>();
    if (value == nullptr) UTIL_THROW(util::Exception, "get failed");
    return *value;
}

// The bodies of peek and get are in this file, so they are instantiated here to match the header's
// extern declarations. A further type needs a branch in peek and an entry in both lists.
#define QUILLON_GAMEVAR_ACCESS(T)                \
    template T* GameVar::peek<T>();              \
    template const T* GameVar::peek<T>() const;  \
    template T GameVar::get<T>() const;
QUILLON_GAMEVAR_ACCESS(std::int32_t)
QUILLON_GAMEVAR_ACCESS(double)
QUILLON_GAMEVAR_ACCESS(bool)
QUILLON_GAMEVAR_ACCESS(GameString)
#undef QUILLON_GAMEVAR_ACCESS

namespace {

double parseDecimal(std::u16string_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    // Plain truncation could turn a foreign character into a digit: U+0130 cut to 8 bits is 0x30,
    // '0'. A '?' can't be part of a number.
    for (const char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    if (const std::optional<double> result = util::parseFiniteDecimal(narrow)) return *result;
    UTIL_THROW(util::Exception, "not a decimal number: \"" + util::toUtf8(text) + "\"");
}

}  // namespace

// delta is n or -n, wide enough that negating INT32_MIN stays exact for the floating results.
GameVar& GameVar::add(std::int64_t delta) {
    // Integer results wrap around at 32 bits; the conversions to unsigned keep that defined.
    const auto wrapped = [delta](std::int32_t v) {
        // For example 2147483647 + 1 gives -2147483648.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(delta));
    };
    switch (type_) {
    case Type::integer:
        integer_ = wrapped(integer_);
        break;
    case Type::floating:
        floating_ += static_cast<double>(delta);
        break;
    // A boolean turns into an integer: true plus 2 becomes 3.
    case Type::boolean:
        *this = wrapped(boolean_ ? 1 : 0);
        break;
    // The text is parsed before the assignment frees it, so a parse that raises changes nothing.
    // Text "12" plus 3 becomes floating 15.
    case Type::string:
        *this = parseDecimal(string_.view()) + static_cast<double>(delta);
        break;
    }
    return *this;
}

GameVar& GameVar::operator+=(std::int32_t n) { return add(n); }
GameVar& GameVar::operator-=(std::int32_t n) { return add(-static_cast<std::int64_t>(n)); }

std::u16string GameVar::toString() const {
    std::u16string out;
    appendTo(out);
    return out;
}

void GameVar::appendTo(std::u16string& out) const {
    switch (type_) {
    case Type::integer:
        util::appendDecimal(out, integer_);
        break;
    case Type::floating: {
        char digits[32];
        // %g keeps six significant digits: 0.5 gives "0.5", 1234567 gives "1.23457e+06". Even the
        // longest such result fits well within 32 characters.
        const int n = std::snprintf(digits, sizeof digits, "%g", floating_);
        for (int i = 0; i < n; ++i) out += static_cast<char16_t>(digits[i]);
        break;
    }
    case Type::boolean:
        out += boolean_ ? u"true" : u"false";
        break;
    case Type::string:
        out += string_.view();
        break;
    }
}

void slotIndexOutOfRange(std::int64_t index, std::uint32_t capacity) {
    UTIL_THROW(util::Exception, "slot index " + std::to_string(index) + " outside the table of " +
                                    std::to_string(capacity) + " slots");
}

Variables::Variables() {
    // forEverySlot leaves the table's count at 0, so forEach doesn't visit these prepared slots
    // until they are accessed by index. died is set last, so it holds whatever reset does.
    actor.forEverySlot([](Actor& a, int index) {
        a.id = index;
        reset(a);
        a.died = true;
    });
}

namespace {

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void putU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void putU64(std::vector<unsigned char>& out, std::uint64_t v) {
    for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void writeWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) UTIL_THROW(util::Exception, path + ": " + std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted
        // by a signal is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept because close may overwrite errno before the message is built.
            const int error = errno;
            ::close(fd);
            UTIL_THROW(util::Exception, path + ": " + std::strerror(error));
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only on close, so its result counts too.
    if (::close(fd) != 0) UTIL_THROW(util::Exception, path + ": " + std::strerror(errno));
}

}  // namespace

void Variables::save(std::u16string_view name) {
    // Reserved once, 1 MiB; clear keeps the capacity, so later saves reuse the memory.
    if (saveBuffer_.capacity() == 0) saveBuffer_.reserve(1u << 20);
    saveBuffer_.clear();
    std::vector<unsigned char>& out = saveBuffer_;
    common.forEach([&out](const GameVar& v, int index) {
        const std::int32_t* const integer = v.peek<std::int32_t>();
        // An index absent from the file thus stands for integer 0. False, 0.0 and empty text are
        // still written. Returning 0 carries the walk on to the next slot.
        if (integer != nullptr && *integer == 0) return 0;
        // A record is index, type, value, with no header or count before the first. Slot 5 holding
        // integer 7 takes 12 bytes: 05 00 00 00, 00 00 00 00, 07 00 00 00.
        putU32(out, static_cast<std::uint32_t>(index));
        putU32(out, static_cast<std::uint32_t>(v.type()));
        switch (v.type()) {
        case GameVar::Type::integer:
            putU32(out, static_cast<std::uint32_t>(*integer));
            break;
        case GameVar::Type::floating: {
            const double d = v.get<double>();
            std::uint64_t bits;
            // The bit pattern is stored, so the double loses no precision as it would through
            // text.
            std::memcpy(&bits, &d, sizeof bits);
            putU64(out, bits);
            break;
        }
        case GameVar::Type::boolean:
            out.push_back(v.get<bool>() ? 1 : 0);
            break;
        case GameVar::Type::string: {
            const std::u16string_view text = v.peek<GameString>()->view();
            // The length counts UTF-16 units, not bytes: "ab" is stored as 2, then 61 00 62 00.
            putU32(out, static_cast<std::uint32_t>(text.size()));
            for (const char16_t unit : text) {
                out.push_back(static_cast<unsigned char>(unit));
                out.push_back(static_cast<unsigned char>(unit >> 8));
            }
            break;
        }
        }
        return 0;
    });
    // The path is relative to the working directory, and the directory must exist, as open creates
    // only the file.
    writeWhole("../sav/" + util::toUtf8(name), saveBuffer_);
}

Variables variables;

}  // namespace quillon::system
