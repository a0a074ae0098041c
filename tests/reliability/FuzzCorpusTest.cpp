// The fuzzers' checks over their seed corpus and over every input that once
// broke one of them (fuzz/regressions), with whatever compiler builds the
// tests: what a fuzzer has found stays found.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SettingsFileChecks.h"
#include "WordFileChecks.h"
#include "WordTextChecks.h"
#include "support/TempFolder.h"

namespace {

using Check = Finding (*)(std::string_view);

// The checks of each fuzzer, by the name of its corpus folder.
const std::map<std::string, std::vector<Check>>& ChecksByFuzzer() {
    static const std::map<std::string, std::vector<Check>> checks = {
        {"word-file", {CheckWordFileBytes, CheckWordFileOperations}},
        {"settings-file", {CheckSettingsFileBytes, CheckSettingsFileOperations}},
        {"word-text", {CheckWordTextBytes, CheckWordTextCommands}},
    };
    return checks;
}

struct FuzzInput {
    std::string Kind;  // "corpus" or "regressions"
    std::string Fuzzer;
    std::filesystem::path Path;  // the input's file, or its folder if unreadable
};

std::vector<FuzzInput> AllInputs() {
    std::vector<FuzzInput> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        for (const auto& [fuzzer, checks] : ChecksByFuzzer()) {
            const std::filesystem::path folder =
                std::filesystem::path(QUINTELLE_FUZZ_FOLDER) / kind / fuzzer;
            // A folder that cannot be read is listed as an input of its own,
            // which fails; the program still starts (a copy of it runs as
            // another user, who may not read the source tree).
            std::error_code error;
            if (std::filesystem::status(folder, error).type() ==
                std::filesystem::file_type::not_found) {
                continue;
            }
            std::filesystem::directory_iterator entries(folder, error);
            if (error) {
                inputs.push_back({kind, fuzzer, folder});
                continue;
            }
            for (const auto& entry : entries) {
                if (entry.is_regular_file()) {
                    inputs.push_back({kind, fuzzer, entry.path()});
                }
            }
        }
    }
    return inputs;
}

void PrintTo(const FuzzInput& input, std::ostream* out) {
    *out << input.Path;
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzInput> {};

TEST_P(FuzzCorpus, KeepsEveryInvariantOfItsFuzzer) {
    std::error_code error;
    ASSERT_TRUE(std::filesystem::is_regular_file(GetParam().Path, error))
        << GetParam().Path << " cannot be read";
    std::ifstream in(GetParam().Path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    TempFolder folder;
    for (Check check : ChecksByFuzzer().at(GetParam().Fuzzer)) {
        const Finding finding = check(bytes);
        EXPECT_FALSE(finding) << GetParam().Path << ": " << finding.value_or("");
    }
}

std::string TestName(const ::testing::TestParamInfo<FuzzInput>& info) {
    std::string name =
        info.param.Kind + "_" + info.param.Fuzzer + "_" + info.param.Path.filename().string();
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzCorpus, ::testing::ValuesIn(AllInputs()), TestName);

}  // namespace
