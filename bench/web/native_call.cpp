// SPDX-License-Identifier: MIT
// The native baseline of the WebAssembly module's call: ombrix_generate of libombrix on the
// text of a file, in the settings that bench/web/web_bench.mjs gives the module (span, two
// stops). Prints the median seconds of RUNS calls.
// Usage: web_native_call FILE [RUNS]
#include <ombrix.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::ifstream file(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
    const ombrix_stop stops[] = {{0xFF0380, 0}, {0x00FA81, 0}};
    ombrix_settings settings{};
    settings.size = sizeof settings;
    settings.markup = OMBRIX_SPAN;
    settings.stops = stops;
    settings.stop_count = 2;
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        char* out = nullptr;
        std::size_t length = 0;
        const auto start = std::chrono::steady_clock::now();
        const int code = ombrix_generate(text.data(), text.size(), &settings, &out, &length, nullptr);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ombrix_free(out);
        if (code != OMBRIX_OK)
            return 1;
    }
    std::nth_element(seconds.begin(), seconds.begin() + runs / 2, seconds.end());
    std::printf("%.6f\n", seconds[runs / 2]);
}
