// The bridge calls the pages make, read from their source: every `invoke('name'`
// (or `invoke<T>('name'`) with a literal name in web/src, tests left out. Names
// built at run time (`window.${name}`) are not seen here; the page-side tests
// cover those wrappers.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace hv::test {

inline std::set<std::string> page_bridge_calls(const std::string& web_src) {
    static const std::regex call(R"(\binvoke\s*(?:<[^>()]*>)?\s*\(\s*['"]([A-Za-z0-9_.]+)['"])");
    std::set<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(web_src)) {
        if (!e.is_regular_file()) continue;
        const std::string path = e.path().string();
        const std::string ext = e.path().extension().string();
        if ((ext != ".ts" && ext != ".tsx") || path.find(".test.") != std::string::npos) continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) names.insert((*it)[1].str());
    }
    return names;
}

// App commands are snake_case words; facility operations are "<facility>.<op>".
inline bool is_facility_operation(const std::string& name) { return name.find('.') != std::string::npos; }

}  // namespace hv::test
