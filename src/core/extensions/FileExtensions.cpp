#include "core/extensions/FileExtensions.h"

namespace mox::core::extensions {

void TryReplace(const std::filesystem::path& sourcePath, const std::filesystem::path& destinationPath) {
    // rename(2) replaces the destination atomically; deleting it first would leave a moment, or
    // after a crash for good, with no file at all.
    std::filesystem::rename(sourcePath, destinationPath);
}

} // namespace mox::core::extensions
