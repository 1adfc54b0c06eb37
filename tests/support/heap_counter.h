#pragma once

namespace tarvolin::testing {

// Counts the allocations made through operator new. A test program that uses these functions
// gets heap_counter.cpp linked in, which replaces the global operator new with one that counts
// while a count is under way and otherwise only allocates.
void start_counting_allocations();
long stop_counting_allocations();

template <typename Work>
long heap_allocations_during(Work&& work) {
    start_counting_allocations();
    work();
    return stop_counting_allocations();
}

}  // namespace tarvolin::testing
