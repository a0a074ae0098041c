// libFuzzer entry: the input is a whole "quintelle.ini".
#include "FuzzMain.h"
#include "SettingsFileChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WorkFolder::Create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunChecks(data, size, CheckSettingsFileBytes, CheckSettingsFileOperations);
}
