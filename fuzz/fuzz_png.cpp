// libFuzzer's entry: every input goes through the same check the corpus replay uses.
#include <cstddef>
#include <cstdint>
#include <span>

#include "png_input_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarvolin::check_png_input(std::span(data, size));
    return 0;
}
