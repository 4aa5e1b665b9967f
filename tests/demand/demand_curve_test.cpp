#include "demand/demand_curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiosk::demand {
namespace {

// {delivered, sold}; the weekday does not matter to the estimate.
std::vector<Day> Days(std::initializer_list<std::pair<std::int64_t, std::int64_t>> pairs) {
    std::vector<Day> days;
    for (const auto& [delivered, sold] : pairs)
        days.push_back({delivered, sold, 1});
    return days;
}

std::vector<double> AtLeastEach(const DemandCurve& curve) {
    std::vector<double> p;
    for (std::int64_t v = 0; v <= curve.Highest() + 1; ++v)
        p.push_back(curve.AtLeast(v));
    return p;
}

void ExpectCurve(const std::vector<double>& expected, const DemandCurve& curve) {
    const std::vector<double> actual = AtLeastEach(curve);
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t v = 0; v < expected.size(); ++v)
        EXPECT_DOUBLE_EQ(expected[v], actual[v]) << "P(demand >= " << v << ")";
}

// P(demand >= v) for v = 0 .. highest delivered + 1, worked out by hand from the hazards
// h(v) = exact days sold at v / (exact days sold at v or more + sell-outs delivered above v).
struct HandWorked {
    std::string name;
    std::vector<Day> days;
    std::vector<double> estimate;  // product-limit
    std::vector<double> naive;     // sales as demand
};

class HandWorkedEstimate : public testing::TestWithParam<HandWorked> {};

TEST_P(HandWorkedEstimate, MatchesArithmetic) {
    const HandWorked& c = GetParam();
    {
        SCOPED_TRACE("product-limit");
        ExpectCurve(c.estimate, ProductLimit(c.days));
    }
    {
        SCOPED_TRACE("sales as demand");
        ExpectCurve(c.naive, SalesAsDemand(c.days));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandWorkedEstimate,
    testing::Values(
        // Sold 2, 4, 4, 6 of 10: h(2) = 1/4, h(4) = 2/3, h(6) = 1; the frequencies.
        HandWorked{"NoSellOuts",
                   Days({{10, 2}, {10, 4}, {10, 4}, {10, 6}}),
                   {1, 1, 1, .75, .75, .25, .25, 0, 0, 0, 0, 0},
                   {1, 1, 1, .75, .75, .25, .25, 0, 0, 0, 0, 0}},
        // Sold 8 of 12, 10 of 12, and a sell-out at 10: h(8) = 1 / (2 + 1); the sell-out is not
        // at risk at 10, so h(10) = 1 / 1 and its demand goes with the exact 10.
        HandWorked{"TieAtTheDraw",
                   Days({{12, 8}, {12, 10}, {10, 10}}),
                   {1, 1, 1, 1, 1, 1, 1, 1, 1, 2. / 3, 2. / 3, 0, 0, 0},
                   {1, 1, 1, 1, 1, 1, 1, 1, 1, 2. / 3, 2. / 3, 0, 0, 0}},
        // Nothing exact: demand reached 8 at least, all of it placed at 8.
        HandWorked{"EverySoldOut",
                   Days({{5, 5}, {8, 8}, {8, 8}}),
                   {1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
                   {1, 1, 1, 1, 1, 1, 2. / 3, 2. / 3, 2. / 3, 0}},
        // Exact 4 and 6, sell-outs at 8 and 12: h(4) = 1/4, h(6) = 1/3, and the half left above
        // 6 stays up to the highest delivered volume, 12.
        HandWorked{"HighestObservationSoldOut",
                   Days({{10, 4}, {10, 6}, {8, 8}, {12, 12}}),
                   {1, 1, 1, 1, 1, .75, .75, .5, .5, .5, .5, .5, .5, 0},
                   {1, 1, 1, 1, 1, .75, .75, .5, .5, .25, .25, .25, .25, 0}},
        HandWorked{
            "OneDay", Days({{7, 3}}), {1, 1, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0, 0}},
        HandWorked{
            "OneSellOut", Days({{7, 7}}), {1, 1, 1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 0}},
        // Delivering nothing says nothing about demand, with sales taken as demand too.
        HandWorked{"NothingDelivered", Days({{0, 0}, {3, 1}}), {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}}),
    [](const testing::TestParamInfo<HandWorked>& info) { return info.param.name; });

TEST(DemandCurve, ExpectedSoldSumsTheCurve) {
    const DemandCurve curve = ProductLimit(Days({{10, 4}, {10, 6}, {8, 8}, {12, 12}}));
    double sum = 0;
    for (std::int64_t q = 0; q <= 14; ++q) {
        EXPECT_DOUBLE_EQ(sum, curve.ExpectedSold(q)) << "order " << q;
        sum += curve.AtLeast(q + 1);
    }
    EXPECT_DOUBLE_EQ(8.5, curve.ExpectedSold(12));
}

TEST(DemandCurve, EmptyLogIsNoDemand) {
    const DemandCurve curve = ProductLimit({});
    EXPECT_EQ(0, curve.Highest());
    EXPECT_EQ(1, curve.AtLeast(0));
    EXPECT_EQ(0, curve.AtLeast(1));
    EXPECT_EQ(0, curve.ExpectedSold(5));
}

}  // namespace
}  // namespace kiosk::demand
