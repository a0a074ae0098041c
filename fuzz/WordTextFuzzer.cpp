// libFuzzer entry: the input is a word list as text, as quintelle-mots imports it.
#include "FuzzMain.h"
#include "WordTextChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WorkFolder::Create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunChecks(data, size, CheckWordTextBytes, CheckWordTextCommands);
}
