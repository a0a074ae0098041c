// libFuzzer entry: the input is a whole "mots.dat".
#include "FuzzMain.h"
#include "WordFileChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WorkFolder::Create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunChecks(data, size, CheckWordFileBytes, CheckWordFileOperations);
}
