// A name-keyed table that loads each value once, on its first request, through a loader policy.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace util {

// Policy supplies `using Value = ...;` and `static Value load(std::u16string_view name);`. Names
// are compared exactly. A failed load throws and stores nothing, so a later request tries again.
// Entries are never removed: references to stored values stay valid for the table's lifetime.
template <class Policy>
class CacheTable {
public:
    using Value = typename Policy::Value;

    virtual ~CacheTable() = default;

    virtual Value& get(std::u16string_view name) {
        // The map has no lookup by view, so the name goes through a reused buffer: a hit
        // allocates nothing once the buffer has grown to the longest name asked for.
        key.assign(name);
        const auto found = map.find(key);
        if (found != map.end()) return found->second;
        Value value = Policy::load(name);
        return map.emplace(key, std::move(value)).first->second;
    }

    std::size_t size() const { return map.size(); }

private:
    std::unordered_map<std::u16string, Value> map;
    std::u16string key;
};

}  // namespace util
