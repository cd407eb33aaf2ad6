// Argument shapes that several features' commands share. A shape used by one
// feature only is declared beside its command, in that feature's file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/command_table.h"

namespace hv::cmd {

// x, y, w, h in physical screen pixels.
struct RegionArgs {
    int32_t x, y, w, h;
    static RegionArgs read(ArgReader& r) { return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h")}; }
};

struct PathArgs {
    std::string path;
    static PathArgs read(ArgReader& r) { return {r.text("path")}; }
};

}  // namespace hv::cmd
