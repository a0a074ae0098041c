#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The help file, and the pages and pictures that its links name, are read
// only from the game folder (the working folder): a file is named relative to
// it and must stay inside it once symbolic links are followed, and only a
// regular file of at most MaxHelpFileBytes is read. It is opened without
// waiting, so that a named pipe or a device is refused, never waited on.
inline constexpr std::size_t MaxHelpFileBytes = 1024 * 1024;

// The bytes of the game folder's file that `name` names, or none.
std::optional<std::string> ReadHelpFile(std::string_view name);
