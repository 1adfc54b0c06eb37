// Runs every file of the given folders through the fuzzer's check, so the inputs a fuzzing run
// found interesting become a regression test of the sanitizer build. A missing or empty folder
// is a failure: a replay of nothing would prove nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "png_input_check.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: replay_png_corpus FOLDER...\n");
        return 2;
    }
    namespace fs = std::filesystem;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        std::size_t replayed = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[i], error)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            tarvolin::check_png_input(bytes);
            ++replayed;
        }
        if (error || replayed == 0) {
            std::fprintf(stderr, "replay_png_corpus: nothing to replay in %s%s\n", argv[i],
                         error ? " (run scripts/run-fuzz first)" : "");
            return 1;
        }
        std::printf("%zu inputs of %s replayed\n", replayed, argv[i]);
    }
    return 0;
}
