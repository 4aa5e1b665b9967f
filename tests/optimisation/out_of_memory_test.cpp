// Runs the optimisation with one allocation refused, through a replaced operator new; kept in
// its own executable so that the replacement touches nothing else.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "optimisation/optimal_purchase.h"
#include "support/refused_allocation.h"


namespace kiosk {
namespace {

struct Table {
    std::vector<DemandRow> rows;
    std::vector<std::int32_t> query;
    NewspaperRow paper;
};

// Enough distinct volumes that the work is shared with other threads.
Table Distinct(std::int32_t n) {
    Table t;
    for (std::int32_t i = 1; i <= n; ++i) {
        t.rows.push_back({i, (i * 37) % n, i % 5, (i * 11) % 7});
        t.query.push_back(t.rows.back().Obiom);
    }
    t.paper = {2, "Газета", 4.0, 2.5, 0.5};
    return t;
}

// Refuses the first, second, ... allocation of the call in turn: each refusal either ends the
// call with the system's error text or, where it only costs a helper thread, changes nothing.
TEST(OptimalPurchaseOutOfMemory, EveryRefusedAllocation) {
    for (std::int32_t n : {3, 1000}) {
        const Table t = Distinct(n);
        const PurchaseChoice expected = OptimalPurchase(t.rows, t.query, t.paper);
        int refusedCalls = 0;
        for (long grants = 0;; ++grants) {
            std::string what;
            PurchaseChoice got;
            kiosk::testing::RefuseAllocationAfter(grants);
            try {
                got = OptimalPurchase(t.rows, t.query, t.paper);
            } catch (const SafeArrayCreateError& e) {
                what = e.what();
            } catch (...) {
                what = "another error";
            }
            const bool refused = kiosk::testing::EndRefusal();
            if (what.empty()) {
                EXPECT_EQ(got.BestTotal, expected.BestTotal) << n << " rows, grants " << grants;
                EXPECT_EQ(got.ChosenRow, expected.ChosenRow) << n << " rows, grants " << grants;
            } else {
                EXPECT_EQ(what, "Error creating variant or safe array")
                    << n << " rows, grants " << grants;
                ++refusedCalls;
            }
            if (!refused) {
                break;
            }
        }
        EXPECT_GT(refusedCalls, 0) << n << " rows";
    }
}

}  // namespace
}  // namespace kiosk
