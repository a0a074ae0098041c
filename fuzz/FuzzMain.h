#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzFinding.h"
#include "FuzzWorkFolder.h"

// Runs the checks of one fuzzer on an input, in the work folder, and aborts,
// naming the broken invariant, when one of them finds something.
template <typename... Checks>
int RunChecks(const std::uint8_t* data, std::size_t size, Checks... checks) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const WorkFolder inside;
    for (auto check : {checks...}) {
        if (Finding finding = check(bytes)) {
            std::fprintf(stderr, "broken invariant: %s\n", finding->c_str());
            std::abort();
        }
    }
    return 0;
}
