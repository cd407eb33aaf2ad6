// Reading "setting.json" as `setting_get` does, with a 1 MiB system section: the
// load (path choice, file check, read and parse when the file is new to it) and the
// answer's JSON text. The first row reads a file that changes before every load, as
// when nothing is kept in memory; the second the usual case of an unchanged file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "lib/settings.h"

namespace {
namespace fs = std::filesystem;

struct Folder {
    fs::path root;
    hv::SettingsPaths paths;
    Folder() {
        char tmpl[] = "/tmp/hv-settings-bench-XXXXXX";
        root = ::mkdtemp(tmpl);
        paths = {(root / "prog").string(), (root / "appdata").string()};
        hv::AppState s;
        s.system = nlohmann::json{{"pad", std::string(1 << 20, 'x')}};
        (void)hv::save_app_state(paths, s);
    }
    ~Folder() { fs::remove_all(root); }
};

void BM_SettingGetChangedFile(benchmark::State& st) {
    Folder f;
    const fs::path file = f.root / "prog/data/setting.json";
    for (auto _ : st) {
        st.PauseTiming();
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
        st.ResumeTiming();
        benchmark::DoNotOptimize(hv::load_app_state(f.paths).system.dump());
    }
}
BENCHMARK(BM_SettingGetChangedFile)->Unit(benchmark::kMillisecond);

void BM_SettingGetSameFile(benchmark::State& st) {
    Folder f;
    for (auto _ : st) benchmark::DoNotOptimize(hv::load_app_state(f.paths).system.dump());
}
BENCHMARK(BM_SettingGetSameFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
