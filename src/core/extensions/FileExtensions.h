#pragma once
/// Replacing one file by another in a single step, for saves written beside their target.
#include <filesystem>

namespace mox::core::extensions {

/// Renames the source over the destination. At every moment the destination holds either its old
/// content or the source's; when the rename fails (no source, another file system, no rights)
/// it throws std::filesystem::filesystem_error and the destination is untouched.
void TryReplace(const std::filesystem::path& sourcePath, const std::filesystem::path& destinationPath);

} // namespace mox::core::extensions
