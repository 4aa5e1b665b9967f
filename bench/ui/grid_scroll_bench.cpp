// Scrolling the demand grid: one scroll step and the repaint it causes, over the demo's 25 rows
// (the baseline) and over a million rows. Rows are served on demand, so the two should cost
// about the same ("x_demo" is the ratio to the baseline of the same run).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "data/main_window_data.h"
#include "ui/dbgrid.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScratch = fs::path(KIOSK_BENCH_DIR) / "grid-bench";

// Makes the file afresh on each call, so nothing from an earlier run adds to the row count. Row i
// holds i, 10 + i % 500, i % 5 and i % 3: row 7 is 7, 17, 2, 1.
std::string MakeDatabase(const std::string& name, int rows) {
    fs::create_directories(kScratch);
    const fs::path db = kScratch / (name + ".db");
    fs::remove(db);
    // With -bail the shell tool stops at the first SQL error with a nonzero status, which the
    // check below turns into an exception.
    const std::string command =
        "sqlite3 -bail '" + db.string() +
        "' <<'SQL'\n"
        "CREATE TABLE Tab1 (ID INTEGER, Obiom INTEGER, Chisl_pravda INTEGER, Chisl_spid "
        "INTEGER);\n"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows) +
        ")\nINSERT INTO Tab1 SELECT i, 10 + i % 500, i % 5, i % 3 FROM n;\nSQL";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("cannot make " + db.string());
    }
    return "Driver=SQLite3;Database=" + db.string() + ";NoCreat=1";
}

// The demand grid as the main window has it, over an open R1.
struct Grid {
    explicit Grid(int rows) : data(std::make_unique<kiosk::MainWindowData>()) {
        data->ADOConnection1.SetConnectionString(MakeDatabase("rows" + std::to_string(rows), rows));
        data->R1.SetActive(true);
        grid.setColumnFields({"ID", "Obiom", "Chisl_pravda", "Chisl_spid"});
        grid.setColumnTitles({"a", "b", "c", "d"});
        grid.verticalHeader()->setDefaultSectionSize(17);
        grid.resize(577, 120);
        grid.SetDataSource(&data->DataSource1);
        grid.show();
        image = QImage(grid.size(), QImage::Format_ARGB32_Premultiplied);
    }
    // Detaches the grid while the data source still exists. Members are destroyed in reverse
    // order, so data must stay declared before grid.
    ~Grid() { grid.SetDataSource(nullptr); }

    std::unique_ptr<kiosk::MainWindowData> data;
    kiosk::DBGrid grid;
    QImage image;
};

// Stays 0 when the baseline is filtered out or fails, and then no ratio is given.
double gDemoSeconds = 0;  // per step, over the baseline's rows

// The library may call this several times while it settles the iteration count; each call builds
// its own database and grid, outside the timed loop.
void Scroll(benchmark::State& state, int rows, bool isBaseline) {
    std::unique_ptr<Grid> g;
    try {
        g = std::make_unique<Grid>(rows);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    QScrollBar* bar = g->grid.verticalScrollBar();
    std::mt19937 random(42);
    // The distribution needs its upper bound to be no less than 0. The fixed seed repeats the same
    // positions for the same range.
    std::uniform_int_distribution<int> position(0, std::max(bar->maximum(), 0));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bar->setValue(position(random));
        // Paints at once into the image, so the repaint falls inside the timed step instead of
        // waiting for the event loop.
        g->grid.render(&g->image);
    }
    // Seconds per step: 0.5 s over 1,000 steps gives 0.0005.
    const double perStep =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    benchmark::DoNotOptimize(g->image.constBits());
    if (isBaseline) {
        gDemoSeconds = perStep;
    } else if (gDemoSeconds > 0) {
        state.counters["x_demo"] = perStep / gDemoSeconds;
    }
}

void BM_ScrollDemoRows(benchmark::State& state) {
    Scroll(state, 25, true);
}
void BM_ScrollMillionRows(benchmark::State& state) {
    Scroll(state, 1000000, false);
}

// The baseline is registered first because the other benchmark reads its result.
BENCHMARK(BM_ScrollDemoRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollMillionRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which picks the platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name; the benchmark flags stay in argc and argv for Initialize.
    // QApplication keeps a reference to this variable, so it must outlive app.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
