// Heap allocations through operator new (every form) since the program started.
#pragma once

#include <cstddef>

namespace alloctest {
extern std::size_t allocations;
}
