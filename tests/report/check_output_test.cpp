// --check's text for what the real binary cannot be made to show: Zapros and R1 read a second
// time (only an engine without a snapshot, with a writer between the reads, needs it).

#include <gtest/gtest.h>

#include <sstream>

#include "report/check_output.h"

namespace kiosk::report {
namespace {

TEST(WriteCheck, SaysHowOftenZaprosAndR1WereReadAgainOnceCompared) {
    const std::vector<DataSetCheck> opened = {
        {"Zapros", DataSetCheck::State::Open, 4, {}, ""},
        {"R1", DataSetCheck::State::Open, 4, {}, ""},
        {"R2", DataSetCheck::State::Open, 2, {}, ""},
    };
    const std::string counts = "Zapros: 4 rows\nR1: 4 rows\nR2: 2 rows\n";
    const struct {
        std::optional<int> rereads;
        std::string last;
    } cases[] = {
        {0, "Zapros and R1 read again: 0\n"},
        {1, "Zapros and R1 read again: 1\n"},
        {std::nullopt, ""},  // never compared: nothing to say
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        WriteCheck(out, opened, c.rereads);
        EXPECT_EQ(out.str(), counts + c.last);
    }
}

}  // namespace
}  // namespace kiosk::report
