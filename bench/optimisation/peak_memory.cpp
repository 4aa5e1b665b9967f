// Peak resident memory of one optimisation over 50,000 rows of distinct volumes (or the count
// given as the first argument): the process's high-water mark before and after the call.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "bench_tables.h"

namespace {
long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 50000;
    const kiosk::bench::Table t = kiosk::bench::DistinctVolumes(n);
    const long before = PeakKiB();
    const kiosk::PurchaseChoice c = kiosk::OptimalPurchase(t.rows, t.query, t.paper);
    const long after = PeakKiB();
    std::printf("rows %d: BestTotal %d, ChosenRow %d\n", n, c.BestTotal, c.ChosenRow);
    std::printf("peak RSS before the call %ld KiB, after %ld KiB, the call added %ld KiB\n", before,
                after, after - before);
    return 0;
}
