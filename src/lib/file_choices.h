// The files and folders the user picked in the shell's own dialogs during this
// run, per window: a path a page names is trusted as the user's choice only when
// that window's save or folder dialog answered it. Written by the shell's dialog
// handlers, read by the commands that write files; both on the event-loop thread,
// guarded anyway since the store is process-wide.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hv {

class FileChoices {
public:
    void remember_saved_file(const std::string& window, const std::string& path);
    void remember_folder(const std::string& window, const std::string& path);
    // Exactly a file the window's save dialog answered (compared after lexical
    // normalisation: "a//b" and "a/./b" are "a/b").
    bool is_saved_file(const std::string& window, const std::string& path) const;
    std::vector<std::string> folders(const std::string& window) const;

private:
    mutable std::mutex m_mu;
    std::set<std::pair<std::string, std::string>> m_files, m_folders;  // (window, path)
};

// The one store of the process.
FileChoices& file_choices();

}  // namespace hv
