#pragma once

#include <optional>
#include <string>

// What a check found wrong with one input: the broken invariant in words, or
// nothing when every invariant held. The fuzzers abort on a finding; the
// corpus replay test reports it as a failure.
using Finding = std::optional<std::string>;
