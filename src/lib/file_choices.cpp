/*
 * Remembers picked paths as (window, path) pairs and answers lookups by window. Paths are
 * normalised both when stored and when looked up, so plain text comparison is enough.
 */
#include "lib/file_choices.h"

#include <filesystem>

namespace hv {
namespace {

// Works on the text alone, without following symbolic links; a trailing slash survives, so "/a/b/"
// and "/a/b" stay different.
std::string normal(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

}  // namespace

void FileChoices::remember_saved_file(const std::string& window, const std::string& path) {
    std::lock_guard l(m_mu);
    m_files.emplace(window, normal(path));
}

void FileChoices::remember_folder(const std::string& window, const std::string& path) {
    std::lock_guard l(m_mu);
    m_folders.emplace(window, normal(path));
}

bool FileChoices::is_saved_file(const std::string& window, const std::string& path) const {
    std::lock_guard l(m_mu);
    return m_files.count({window, normal(path)}) > 0;
}

std::vector<std::string> FileChoices::folders(const std::string& window) const {
    std::lock_guard l(m_mu);
    std::vector<std::string> out;
    // Copies are returned, sorted by path as the set keeps them, so the caller can use them after
    // the lock is released.
    for (const auto& [w, p] : m_folders)
        if (w == window) out.push_back(p);
    return out;
}

FileChoices& file_choices() {
    static FileChoices c;
    return c;
}

}  // namespace hv
