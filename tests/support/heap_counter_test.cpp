#include "heap_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace tarvolin {
namespace {

struct alignas(64) CacheLine {
    unsigned char bytes[64];
};

// Keeps each allocation observable, so the compiler may not drop a new paired with its delete.
void* volatile kept = nullptr;

struct AllocationForm {
    const char* name;
    void* (*allocate)();
    void (*release)(void*);
    std::size_t alignment;
};

// Every form that a test program's libraries may use, each freed by its own matching form: a form
// left to the standard library would escape the count, and would pair its allocator with the
// replaced operator delete, which the sanitizer build reports as a mismatch.
const AllocationForm kForms[] = {
    {"plain", []() -> void* { return new int(1); }, [](void* p) { delete static_cast<int*>(p); },
     alignof(int)},
    {"array", []() -> void* { return new int[4]{}; },
     [](void* p) { delete[] static_cast<int*>(p); }, alignof(int)},
    {"nothrow", []() -> void* { return new (std::nothrow) int(1); },
     [](void* p) { delete static_cast<int*>(p); }, alignof(int)},
    {"nothrow array", []() -> void* { return new (std::nothrow) int[4]{}; },
     [](void* p) { delete[] static_cast<int*>(p); }, alignof(int)},
    {"aligned", []() -> void* { return new CacheLine{}; },
     [](void* p) { delete static_cast<CacheLine*>(p); }, 64},
    {"aligned array", []() -> void* { return new CacheLine[3]{}; },
     [](void* p) { delete[] static_cast<CacheLine*>(p); }, 64},
    {"aligned nothrow", []() -> void* { return new (std::nothrow) CacheLine{}; },
     [](void* p) { delete static_cast<CacheLine*>(p); }, 64},
    {"aligned nothrow array", []() -> void* { return new (std::nothrow) CacheLine[3]{}; },
     [](void* p) { delete[] static_cast<CacheLine*>(p); }, 64},
};

TEST(HeapCounter, CountsEveryFormOfNewOnceAndHonoursItsAlignment) {
    for (const AllocationForm& form : kForms) {
        SCOPED_TRACE(form.name);
        const long counted = testing::heap_allocations_during([&] { kept = form.allocate(); });
        void* p = kept;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(counted, 1);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % form.alignment, 0u);
        form.release(p);
    }
}

}  // namespace
}  // namespace tarvolin
