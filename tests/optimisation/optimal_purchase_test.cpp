#include "optimisation/optimal_purchase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <limits>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "literal_purchase.h"
#include "data/purchase_inputs.h"
#include "optimisation/days_column.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kiosk {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const std::string kRange = "Range check error";
const std::string kInvalid = "Invalid floating point operation";
const std::string kSafeArray = "Error creating variant or safe array";

// What a call gave: a choice, or the text of the error it raised (one of the three kinds).
struct Outcome {
    std::int32_t best = 0, row = 0;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    if (o.error.empty()) {
        *os << "{BestTotal " << o.best << ", ChosenRow " << o.row << "}";
    } else {
        *os << "error \"" << o.error << "\"";
    }
}

Outcome Choice(std::int32_t best, std::int32_t row) {
    return {best, row, {}};
}
Outcome Error(const std::string& text) {
    return {0, 0, text};
}

struct Table {
    std::vector<DemandRow> rows;
    std::vector<std::int32_t> query;
    NewspaperRow paper;
};

using Purchase = PurchaseChoice (*)(std::span<const DemandRow>, std::span<const std::int32_t>,
                                    const NewspaperRow&);

Outcome Evaluate(Purchase purchase, const Table& t) {
    try {
        const PurchaseChoice c = purchase(t.rows, t.query, t.paper);
        return Choice(c.BestTotal, c.ChosenRow);
    } catch (const RangeCheckError& e) {
        return Error(e.what());
    } catch (const InvalidFloatingPointOperation& e) {
        return Error(e.what());
    } catch (const SafeArrayCreateError& e) {
        return Error(e.what());
    }
}

// {Obiom, Chisl_pravda, Chisl_spid}
struct Row {
    std::int32_t obiom, pravda, spid;
};

struct Prices {
    double prod, zak, vozv;
};

Table MakeTable(const std::vector<Row>& rows, Prices prices, std::int32_t id,
                std::vector<std::int32_t> query = {}) {
    Table t;
    for (const Row& r : rows) {
        t.rows.push_back({static_cast<std::int32_t>(t.rows.size() + 1), r.obiom, r.pravda, r.spid});
    }
    if (query.empty()) {
        for (const DemandRow& r : t.rows) {
            query.push_back(r.Obiom);
        }
    }
    t.query = std::move(query);
    t.paper = {id, "Газета", prices.prod, prices.zak, prices.vozv};
    return t;
}

struct Case {
    std::string name;
    Table table;
    Outcome expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<Row> kWorkedRows = {{1, 2, 1}, {2, 3, 1}, {3, 1, 4}};
constexpr Prices kWorkedPrices = {4.0, 2.5, 0.5};

// A single row whose only element is zak * 1, weighed by `days`.
Table OneElement(double element, std::int32_t days) {
    return MakeTable({{1, days, days}}, {0, element, 0}, 1);
}

std::vector<Case> KnownCases() {
    // With prod 1e10 and no purchase or return price, an element is 1e10 * b when b < a and 0
    // otherwise: b = 1 gives a range error, b = 1e9 an invalid operation.
    constexpr Prices kBig = {1e10, 0, 0};
    return {
        {"worked_example_id1", MakeTable(kWorkedRows, kWorkedPrices, 1), Choice(20, 2)},
        {"worked_example_id2", MakeTable(kWorkedRows, kWorkedPrices, 2), Choice(31, 3)},
        {"worked_example_id0", MakeTable(kWorkedRows, kWorkedPrices, 0), Choice(31, 3)},
        {"worked_example_id_minus1", MakeTable(kWorkedRows, kWorkedPrices, -1), Choice(31, 3)},
        // Scenario j pairs the j-th query volume with the days of the j-th table row.
        {"query_order_differs_id1", MakeTable(kWorkedRows, kWorkedPrices, 1, {3, 2, 1}),
         Choice(25, 2)},
        {"query_order_differs_id2", MakeTable(kWorkedRows, kWorkedPrices, 2, {3, 2, 1}),
         Choice(12, 1)},
        {"empty_table", MakeTable({}, kWorkedPrices, 1), Choice(0, 0)},
        {"all_totals_negative",
         MakeTable({{1, -2, -1}, {2, -3, -1}, {3, -1, -4}}, kWorkedPrices, 1), Choice(0, 0)},
        {"all_totals_zero", MakeTable({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, kWorkedPrices, 1),
         Choice(0, 0)},
        {"equal_volumes_first_row_wins", MakeTable({{5, 1, 1}, {5, 1, 1}}, kWorkedPrices, 1),
         Choice(24, 1)},
        // Totals 6 and 6 from different volumes (elements b - a below, a at or above).
        {"equal_totals_first_row_wins", MakeTable({{4, 2, 2}, {2, 1, 1}}, {1, 1, 0}, 1),
         Choice(6, 1)},
        {"equal_totals_swapped_rows", MakeTable({{2, 1, 1}, {4, 2, 2}}, {1, 1, 0}, 1),
         Choice(6, 1)},
        // Elements 30 and (5 * 0 + 1.5 * 10) - 30 = -15.
        {"zero_demand_returns_everything", MakeTable({{10, 1, 1}, {0, 1, 1}}, {5, 3, 1.5}, 1),
         Choice(15, 1)},
        // b >= a pays zak * a = 30 for b = 10 and b = 20; candidate 20 gets -10 + 60.
        {"demand_at_or_above_volume", MakeTable({{10, 1, 1}, {20, 1, 1}}, {5, 3, 0}, 1),
         Choice(60, 1)},
        {"tie_2_5_to_even", OneElement(2.5, 3), Choice(6, 1)},
        {"tie_3_5_to_even", OneElement(3.5, 1), Choice(4, 1)},
        {"tie_7_5_to_even", OneElement(7.5, 1), Choice(8, 1)},
        {"tie_minus_2_5_to_even", OneElement(-2.5, -1), Choice(2, 1)},
        {"tie_minus_0_5_to_zero", OneElement(-0.5, -1), Choice(0, 0)},
        // (0.1 * 2 + 0.6 * 3) - 0.1 * 5 is exactly 1.5 in extended precision (1 in doubles);
        // the other elements round to 0.
        {"extended_precision", MakeTable({{5, 0, 0}, {2, 1, 1}}, {0.1, 0.1, 0.6}, 1), Choice(2, 1)},
        {"top_of_range_accepted", OneElement(2147483646.5, 1), Choice(2147483646, 1)},
        {"top_of_range_exceeded", OneElement(2147483647.5, 1), Error(kRange)},
        {"bottom_of_range_accepted", OneElement(-2147483648.5, 1), Choice(0, 0)},
        {"bottom_of_range_exceeded", OneElement(-2147483649.5, 1), Error(kRange)},
        {"range_error_from_product", MakeTable({{1000000000, 1, 1}}, {0, 3, 0}, 1), Error(kRange)},
        {"sixty_four_bit_overflow", MakeTable({{1000000000, 1, 1}}, {0, 1e10, 0}, 1),
         Error(kInvalid)},
        {"below_two_to_the_63", OneElement(0x1p63 - 1024, 1), Error(kRange)},
        {"two_to_the_63", OneElement(0x1p63, 1), Error(kInvalid)},
        {"minus_two_to_the_63", OneElement(-0x1p63, 1), Error(kRange)},
        {"below_minus_two_to_the_63", OneElement(-0x1p63 - 2048, 1), Error(kInvalid)},
        {"nan_element", OneElement(kNaN, 1), Error(kInvalid)},
        {"infinite_element", OneElement(-kInf, 1), Error(kInvalid)},
        {"error_even_with_zero_days", OneElement(2147483647.5, 0), Error(kRange)},
        // 2e9 * 2 wraps to -294967296; 2e9 * 3 wraps to 1705032704.
        {"total_wraps_negative", OneElement(2e9, 2), Choice(0, 0)},
        {"total_wraps_positive", OneElement(2e9, 3), Choice(1705032704, 1)},
        // a - b = 2^31 - 1 - (-2^31) wraps to -1, so the element is vozv * -1.
        {"difference_wraps", MakeTable({{kMax, 0, 0}, {kMin, -5, -5}}, {0, 0, 1}, 1), Choice(5, 1)},
        // Within a row the first failing scenario decides the error.
        {"first_scenario_error_invalid",
         MakeTable({{2000000000, 1, 1}, {2000000000, 1, 1}, {2000000000, 1, 1}}, kBig, 1,
                   {2000000000, 1000000000, 1}),
         Error(kInvalid)},
        {"first_scenario_error_range",
         MakeTable({{2000000000, 1, 1}, {2000000000, 1, 1}, {2000000000, 1, 1}}, kBig, 1,
                   {2000000000, 1, 1000000000}),
         Error(kRange)},
        // 3 * 1e9 fails the range for every b >= a; 1e10 * 999999999 - 3e9 does not fit 64 bits.
        {"first_scenario_error_at_or_above",
         MakeTable({{1000000000, 1, 1}, {1000000000, 1, 1}, {1000000000, 1, 1}}, {1e10, 3, 0}, 1,
                   {2000000000, 999999999, 1000000000}),
         Error(kRange)},
        {"first_scenario_error_below",
         MakeTable({{1000000000, 1, 1}, {1000000000, 1, 1}, {1000000000, 1, 1}}, {1e10, 3, 0}, 1,
                   {999999999, 2000000000, 1000000000}),
         Error(kInvalid)},
        // The first failing candidate decides, whatever its volume.
        {"first_candidate_error_range",
         MakeTable({{2, 1, 1}, {2000000000, 1, 1}}, kBig, 1, {1000000000, 1}), Error(kRange)},
        {"first_candidate_error_invalid",
         MakeTable({{2000000000, 1, 1}, {2, 1, 1}}, kBig, 1, {1000000000, 1}), Error(kInvalid)},
    };
}

class KnownTables : public testing::TestWithParam<Case> {};

TEST_P(KnownTables, OptimalPurchase) {
    EXPECT_EQ(Evaluate(&OptimalPurchase, GetParam().table), GetParam().expected);
}

// The reference that the randomised comparison trusts must agree with the same table.
TEST_P(KnownTables, LiteralReference) {
    EXPECT_EQ(Evaluate(&literal::OptimalPurchase, GetParam().table), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Optimisation, KnownTables, testing::ValuesIn(KnownCases()),
                         [](const auto& info) { return info.param.name; });

#if defined(__x86_64__)

// The caller's floating-point modes do not reach the computation, and come back after it:
// the rounding direction of both units, and the x87 unit's precision.
struct CallerMode {
    const char* name;
    int rounding;                // fesetround
    std::uint16_t x87Precision;  // precision control bits of the x87 control word
};

class CallerFloatingPointModes : public testing::TestWithParam<CallerMode> {
  protected:
    static std::uint16_t X87ControlWord() {
        std::uint16_t cw = 0;
        __asm__ volatile("fnstcw %0" : "=m"(cw) : : "memory");
        return cw;
    }
    static void SetX87ControlWord(std::uint16_t cw) {
        __asm__ volatile("fldcw %0" : : "m"(cw) : "memory");
    }
    void SetUp() override { savedX87_ = X87ControlWord(); }
    void TearDown() override {
        std::fesetround(FE_TONEAREST);
        SetX87ControlWord(savedX87_);
    }

  private:
    std::uint16_t savedX87_ = 0;
};

TEST_P(CallerFloatingPointModes, ResultsStayExactAndModesComeBack) {
    const std::vector<Case> cases = KnownCases();
    ASSERT_EQ(std::fesetround(GetParam().rounding), 0);
    SetX87ControlWord(
        static_cast<std::uint16_t>((X87ControlWord() & ~0x0300u) | GetParam().x87Precision));
    const std::uint16_t callerX87 = X87ControlWord();
    // Control bits only: the status flags are sticky and the computation may raise them.
    constexpr unsigned kMxcsrControl = ~0x3Fu;
    const unsigned callerMxcsr = _mm_getcsr() & kMxcsrControl;

    for (const Case& c : cases) {
        EXPECT_EQ(Evaluate(&OptimalPurchase, c.table), c.expected) << c.name;
        EXPECT_EQ(std::fegetround(), GetParam().rounding) << c.name;
        EXPECT_EQ(X87ControlWord(), callerX87) << c.name;
        EXPECT_EQ(_mm_getcsr() & kMxcsrControl, callerMxcsr) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Optimisation, CallerFloatingPointModes,
                         testing::Values(CallerMode{"Upward", FE_UPWARD, 0x0300},
                                         CallerMode{"Downward", FE_DOWNWARD, 0x0300},
                                         CallerMode{"TowardZero", FE_TOWARDZERO, 0x0300},
                                         CallerMode{"NearestDoublePrecision", FE_TONEAREST, 0x0200},
                                         CallerMode{"UpwardSinglePrecision", FE_UPWARD, 0x0000}),
                         [](const auto& info) { return std::string(info.param.name); });

#endif

// Distinct volumes 1..300 in shuffled order; only `target`'s scenario has days, so the totals
// are a for a <= its volume and negative above it: the target row must win.
class ThreeHundredRows : public testing::TestWithParam<std::int32_t> {};

TEST_P(ThreeHundredRows, EveryRowCanBeChosen) {
    const std::int32_t target = GetParam();
    std::vector<std::int32_t> volumes(300);
    std::iota(volumes.begin(), volumes.end(), 1);
    std::shuffle(volumes.begin(), volumes.end(), std::mt19937(300));
    std::vector<Row> rows;
    for (std::int32_t i = 1; i <= 300; ++i) {
        const std::int32_t days = i == target ? 1 : 0;
        rows.push_back({volumes[i - 1], days, days});
    }
    const Table t = MakeTable(rows, {1, 1, 0}, 2);
    const Outcome expected = Choice(volumes[target - 1], target);
    EXPECT_EQ(Evaluate(&OptimalPurchase, t), expected);
    EXPECT_EQ(Evaluate(&literal::OptimalPurchase, t), expected);
}

INSTANTIATE_TEST_SUITE_P(Optimisation, ThreeHundredRows, testing::Values(1, 2, 137, 299, 300),
                         [](const auto& info) { return "row_" + std::to_string(info.param); });

// With all three prices 2^33 an element is 2^33 * a when b >= a and exactly 0 when b < a. The
// table's 1000 candidates lie above every demand and give only zeros, enough work to be shared
// between threads, except two rows: volume 500 fails the range; volume -2^30 - 1 gives less
// than -2^63 and fails as an invalid operation. The earlier of the two in table order decides.
struct TwoFailingRows {
    std::int32_t rangeRow, invalidRow;
    std::string expected;
};

void PrintTo(const TwoFailingRows& p, std::ostream* os) {
    *os << "range error in row " << p.rangeRow << ", invalid operation in row " << p.invalidRow;
}

class ErrorOrderAcrossThreads : public testing::TestWithParam<TwoFailingRows> {};

TEST_P(ErrorOrderAcrossThreads, FirstFailingRowInTableOrder) {
    const TwoFailingRows& p = GetParam();
    std::vector<Row> rows;
    std::vector<std::int32_t> query;
    for (std::int32_t i = 1; i <= 1000; ++i) {
        std::int32_t volume = 1000 + i;
        if (i == p.rangeRow) {
            volume = 500;
        } else if (i == p.invalidRow) {
            volume = -(1 << 30) - 1;
        }
        rows.push_back({volume, 1, 1});
        query.push_back(i);
    }
    const Table t = MakeTable(rows, {0x1p33, 0x1p33, 0x1p33}, 1, query);
    EXPECT_EQ(Evaluate(&OptimalPurchase, t), Error(p.expected));
    EXPECT_EQ(Evaluate(&literal::OptimalPurchase, t), Error(p.expected));
}

INSTANTIATE_TEST_SUITE_P(Optimisation, ErrorOrderAcrossThreads,
                         testing::Values(TwoFailingRows{700, 300, kInvalid},
                                         TwoFailingRows{300, 700, kRange},
                                         TwoFailingRows{1, 1000, kRange},
                                         TwoFailingRows{1000, 1, kInvalid}),
                         [](const auto& info) {
                             return "range_" + std::to_string(info.param.rangeRow) + "_invalid_" +
                                    std::to_string(info.param.invalidRow);
                         });

// Far more rows than a matrix could hold (10^10 elements); volumes repeat, and the first row
// with the target volume must win.
TEST(OptimalPurchaseLarge, HundredThousandRowsWithoutTheMatrix) {
    constexpr std::int32_t n = 100000, target = 77777;
    std::vector<Row> rows;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t days = i == target ? 1 : 0;
        rows.push_back({1 + (i * 7919) % 500, days, days});
    }
    const std::int32_t volume = rows[target - 1].obiom;
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [volume](const Row& r) { return r.obiom == volume; });
    const auto firstRow = static_cast<std::int32_t>(first - rows.begin()) + 1;
    ASSERT_LT(firstRow, target);
    EXPECT_EQ(Evaluate(&OptimalPurchase, MakeTable(rows, {1, 1, 0}, 1)), Choice(volume, firstRow));
}

TEST(OptimalPurchaseCallerErrors, QueryOfAnotherLength) {
    Table t = MakeTable(kWorkedRows, kWorkedPrices, 1);
    t.query.pop_back();
    EXPECT_THROW(OptimalPurchase(t.rows, t.query, t.paper), std::invalid_argument);
    t.query = {1, 2, 3, 4};
    EXPECT_THROW(OptimalPurchase(t.rows, t.query, t.paper), std::invalid_argument);
}

// Random tables against the literal algorithm. The value pools are small on purpose, so that
// equal volumes, equal totals, .5 elements, negative elements and range errors all come up.
class RandomTables {
  public:
    explicit RandomTables(std::uint32_t seed) : rng_(seed) {}

    Table Next(int minRows, int maxRows) {
        const int n = Uniform(minRows, maxRows);
        const int spread = Uniform(0, 3);  // small volumes twice as often as the others
        const bool largeDays = Uniform(0, 5) == 0;
        std::vector<Row> rows;
        for (int i = 0; i < n; ++i) {
            rows.push_back({Volume(spread), Days(largeDays), Days(largeDays)});
        }
        std::vector<std::int32_t> query;
        for (const Row& r : rows) {
            query.push_back(r.obiom);
        }
        switch (Uniform(0, 3)) {
            case 0:
                std::shuffle(query.begin(), query.end(), rng_);
                break;
            case 1:
                for (std::int32_t& b : query) {
                    b = Volume(spread);
                }
                break;
            default:
                break;  // the usual case: the query delivers the table's order
        }
        const std::int32_t ids[] = {1, 1, 2, 0, -1};
        Table t = MakeTable(rows, {Price(), Price(), Price()}, ids[Uniform(0, 4)], {});
        t.query = std::move(query);
        return t;
    }

  private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Small volumes repeat and tie; medium ones are mostly distinct, which spreads the work over
    // threads; wide ones make a - b wrap and elements leave the range.
    std::int32_t Volume(int spread) {
        if (spread <= 1) {
            return Uniform(-3, 12);
        }
        if (spread == 2) {
            return Uniform(-50, 5000);
        }
        static constexpr std::int32_t kEdges[] = {kMin, kMin + 1, -1000000000, -1,       0,
                                                  1,    7,        1000000000,  kMax - 1, kMax};
        if (Uniform(0, 2) == 0) {
            return kEdges[Uniform(0, 9)];
        }
        return std::uniform_int_distribution<std::int32_t>(kMin, kMax)(rng_);
    }

    std::int32_t Days(bool large) {
        if (large && Uniform(0, 1) == 0) {
            return std::uniform_int_distribution<std::int32_t>(kMin, kMax)(rng_);
        }
        return Uniform(-3, 6);
    }

    double Price() {
        static constexpr double kPool[] = {0,   0.1,  0.5,  0.6,  1.5, 2.5,  3,    4,
                                           0.3, -1.5, 0.25, 1e-3, 1e9, 1e10, 1e18, 2147483647.5};
        switch (Uniform(0, 3)) {
            case 0:
                return Uniform(-20, 20) / 2.0;
            case 1:
                return Uniform(-200, 200) / 10.0;  // prices are stored with one decimal
            default:
                return kPool[Uniform(0, 15)];
        }
    }

    std::mt19937 rng_;
};

struct RandomRun {
    std::uint32_t seed;
    int tables, minRows, maxRows;
};

void PrintTo(const RandomRun& r, std::ostream* os) {
    *os << r.tables << " tables of " << r.minRows << " to " << r.maxRows << " rows, seed "
        << r.seed;
}

class AgainstLiteral : public testing::TestWithParam<RandomRun> {};

TEST_P(AgainstLiteral, SameChoiceOrError) {
    RandomTables tables(GetParam().seed);
    int chosen = 0, none = 0, range = 0, invalid = 0;
    for (int k = 0; k < GetParam().tables; ++k) {
        const Table t = tables.Next(GetParam().minRows, GetParam().maxRows);
        const Outcome expected = Evaluate(&literal::OptimalPurchase, t);
        ASSERT_EQ(Evaluate(&OptimalPurchase, t), expected)
            << "table " << k << " of " << t.rows.size() << " rows, Id " << t.paper.Id;
        if (expected.error.empty()) {
            std::vector<double> matrix;
            ASSERT_EQ(WeightedTotals(t.rows, t.query, t.paper),
                      literal::WeightedTotals(t.rows, t.query, t.paper, matrix))
                << "table " << k;
        }
        if (expected.error == kRange) {
            ++range;
        } else if (expected.error == kInvalid) {
            ++invalid;
        } else if (expected.row == 0) {
            ++none;
        } else {
            ++chosen;
        }
    }
    // The generator must keep reaching every kind of outcome, or the comparison proves little.
    const int floor = GetParam().tables / 50;
    EXPECT_GE(chosen, floor);
    EXPECT_GE(none, floor);
    EXPECT_GE(range, floor);
    EXPECT_GE(invalid, floor);
}

INSTANTIATE_TEST_SUITE_P(Optimisation, AgainstLiteral,
                         testing::Values(RandomRun{1, 3000, 0, 6}, RandomRun{2, 1500, 0, 40},
                                         RandomRun{3, 40, 0, 400}, RandomRun{4, 24, 600, 1000}),
                         [](const auto& info) {
                             return "rows_" + std::to_string(info.param.minRows) + "_to_" +
                                    std::to_string(info.param.maxRows);
                         });

// The data layer reads the column by its name and the optimisation by its member: both must
// name the same column, and only Id 1 (not a NULL Id, read as 0) reads Chisl_pravda.
TEST(DaysColumn, OnlyIdOneReadsChislPravda) {
    struct Case {
        std::int32_t id;
        DaysColumn column;
        std::string name;
    };
    const Case cases[] = {{1, &DemandRow::Chisl_pravda, "Chisl_pravda"},
                          {0, &DemandRow::Chisl_spid, "Chisl_spid"},
                          {2, &DemandRow::Chisl_spid, "Chisl_spid"},
                          {-1, &DemandRow::Chisl_spid, "Chisl_spid"},
                          {kMax, &DemandRow::Chisl_spid, "Chisl_spid"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DaysColumnOf(c.id), c.column) << c.id;
        EXPECT_EQ(DaysColumnName(DaysColumnOf(c.id)), c.name) << c.id;
    }
}

}  // namespace
}  // namespace kiosk
