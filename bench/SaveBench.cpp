// Cost of saving and loading the progress record (20 skins in both maps). save_progress is the frame
// thread's share of a save: encoding and handing the bytes to the writer thread (goal: under 0.1 ms, no
// allocation in the steady state). save_progress_to_disk is what the writer then spends on one file
// (a synchronous save: encode, temporary file, flush, rename, flush of the folder); its allocations are
// the frame thread's where saves are synchronous (headless runs, the web page). load_progress reads and
// decodes the file. save_one_write is the floor of a save: the same bytes, written with one write call to
// a file kept open.

#include "platform/core/Storage.h"
#include "progress/StateSerializer.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace rimshot::bench {
namespace {

constexpr int kSkins = 20;

ProgressData ProgressWithSkins() {
    ProgressData data;
    data.MaxScore = 345;
    data.MaxLevel = 28;
    data.AccumulativeWires = 12'000;
    data.AccumulativeGameStarts = 410;
    for (int32_t skin = 0; skin < kSkins; ++skin) {
        data.skinVideosWatched[skin] = skin % 3;
        data.skinNotifications[skin] = skin % 2 == 0;
    }
    return data;
}

// A data folder of the benchmark's own, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        path = std::filesystem::temp_directory_path() / ("rimshot-save-bench-" + std::to_string(::getpid()));
        storage.SetDataFolder(path);
        StateSerializer::UseStorage(&storage);
    }
    ~BenchFolder() {
        StateSerializer::WaitForPendingWrites();
        StateSerializer::SetSynchronous(false);
        StateSerializer::UseStorage(nullptr);
        std::filesystem::remove_all(path);
    }

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    Storage storage;
};

void save_progress(benchmark::State& state) {
    BenchFolder folder;
    StateSerializer::SetSynchronous(false);
    ProgressData data = ProgressWithSkins();
    for (int i = 0; i < 100; ++i) {
        StateSerializer::SaveData(data, "ProgressData"); // warm up: buffers have grown to a file's size
    }
    StateSerializer::WaitForPendingWrites();
    // The writer thread's own allocations (the paths of its file calls) are not the frame's, and do not
    // count.
    const testing::AllocationCounter counter;
    long saves = 0;
    for (auto _ : state) {
        ++data.AccumulativeWires;
        StateSerializer::SaveData(data, "ProgressData");
        ++saves;
    }
    const uint64_t allocations = counter.Count();
    state.counters["allocs_per_save"] = saves > 0 ? static_cast<double>(allocations) / saves : 0.0;
}

void save_progress_to_disk(benchmark::State& state) {
    BenchFolder folder;
    StateSerializer::SetSynchronous(true);
    ProgressData data = ProgressWithSkins();
    StateSerializer::SaveData(data, "ProgressData"); // the first save makes the file's paths and buffers
    // Here the whole save runs on the calling thread, as on the web page and in headless runs.
    const testing::AllocationCounter counter;
    long saves = 0;
    for (auto _ : state) {
        ++data.AccumulativeWires;
        StateSerializer::SaveData(data, "ProgressData");
        ++saves;
    }
    const uint64_t allocations = counter.Count();
    state.counters["allocs_per_save"] = saves > 0 ? static_cast<double>(allocations) / saves : 0.0;
}

void save_one_write(benchmark::State& state) {
    BenchFolder folder;
    StateSerializer::SetSynchronous(true);
    StateSerializer::SaveData(ProgressWithSkins(), "ProgressData");
    const std::filesystem::path saved = folder.Path() / StateSerializer::FileNameOf("ProgressData");
    std::ifstream in(saved, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::filesystem::path target = folder.Path() / "one-write";
    const int file = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (bytes.empty() || file < 0) {
        state.SkipWithError("the saved file cannot be read, or the floor's file cannot be made");
        if (file >= 0) {
            ::close(file);
        }
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pwrite(file, bytes.data(), bytes.size(), 0));
    }
    ::close(file);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void load_progress(benchmark::State& state) {
    BenchFolder folder;
    StateSerializer::SetSynchronous(true);
    StateSerializer::SaveData(ProgressWithSkins(), "ProgressData");
    for (auto _ : state) {
        benchmark::DoNotOptimize(StateSerializer::LoadData("ProgressData"));
    }
}

BENCHMARK(save_progress)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(save_progress_to_disk)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(save_one_write)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(load_progress)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
} // namespace rimshot::bench

BENCHMARK_MAIN();
