// Time from process start to the main window's first paint: the minimal Qt program first (the
// baseline), then kiosk on the demo database and on a 1,000,000-row Tab1. Each kiosk figure is
// also given as a ratio to the baseline measured in the same run ("x_minimal").
// Runs on the offscreen platform; the databases are made in a scratch folder.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "sqlite_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScratch = fs::path(KIOSK_BENCH_DIR) / "startup-bench";

void Shell(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("failed: " + command);
    }
}

// A folder with the demo database and its Put.txt.
fs::path DemoFolder() {
    static const fs::path folder = [] {
        const fs::path f = kScratch / "demo";
        Shell("bash '" KIOSK_MAKE_DEMO "' '" + f.string() + "' >/dev/null");
        return f;
    }();
    return folder;
}

// The demo folder's layout with a Tab1 of a million rows.
fs::path MillionFolder() {
    static const fs::path folder = [] {
        const fs::path f = kScratch / "million";
        fs::create_directories(f);
        const fs::path db = f / "million.db";
        fs::remove(db);
        Shell("sqlite3 -bail '" + db.string() +
              "' <<'SQL'\n" +
              kiosk::bench::SqliteTable(kiosk::schema::kDemand) +
              kiosk::bench::SqliteTable(kiosk::schema::kPapers) +
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)\n"
              "INSERT INTO Tab1 SELECT i, 10 + i % 500, i % 5, i % 3 FROM n;\n"
              "INSERT INTO tab2 VALUES (1, 'Правда', 5.0, 3.5, 1.0), "
              "(2, 'SPID-инфо', 12.0, 8.5, 3.0);\n"
              "SQL");
        std::FILE* put = std::fopen((f / "Put.txt").c_str(), "w");
        if (put == nullptr) {
            throw std::runtime_error("cannot write Put.txt");
        }
        std::fprintf(put, "Driver=SQLite3;Database=%s;NoCreat=1\n", db.c_str());
        std::fclose(put);
        return f;
    }();
    return folder;
}

// Starts the program in the folder and returns the seconds until it reports its first paint;
// then waits for it to end, which must be with code 0.
double SecondsToShown(const char* program, const fs::path& folder) {
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("pipe");
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char buffer[16] = {};
    const ssize_t got = read(out[0], buffer, sizeof buffer - 1);
    const auto shown = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got <= 0 || std::string(buffer) != "shown\n" || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error(std::string(program) + " did not show its window and exit 0");
    }
    return std::chrono::duration<double>(shown - start).count();
}

double gMinimalSeconds = 0;

void Measure(benchmark::State& state, const char* program, const fs::path& folder,
             bool isBaseline) {
    double total = 0;
    try {
        for (auto _ : state) {
            const double seconds = SecondsToShown(program, folder);
            state.SetIterationTime(seconds);
            total += seconds;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double mean = total / static_cast<double>(state.iterations());
    if (isBaseline) {
        gMinimalSeconds = mean;
    } else if (gMinimalSeconds > 0) {
        state.counters["x_minimal"] = mean / gMinimalSeconds;
    }
}

void BM_MinimalQtWindow(benchmark::State& state) {
    Measure(state, KIOSK_MINIMAL_WINDOW, DemoFolder(), true);
}
void BM_KioskDemoDatabase(benchmark::State& state) {
    Measure(state, KIOSK_STARTUP_PROBE, DemoFolder(), false);
}
void BM_KioskMillionRows(benchmark::State& state) {
    Measure(state, KIOSK_STARTUP_PROBE, MillionFolder(), false);
}

// Registered in this order so the baseline is known before the others finish.
BENCHMARK(BM_MinimalQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_KioskDemoDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_KioskMillionRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
