// The command line read in process: values, their limits, and what a refusal may echo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/options.h"

namespace kiosk::report {
namespace {

// The arguments come by value so that a program name can go in front, where main would have it.
// argv only borrows their characters, so args must stay unchanged once the pointers are taken.
Options Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "kiosk-report");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// The refusal's text, or "" when the arguments were taken.
std::string Refusal(const std::vector<std::string>& args) {
    // Only a UsageError counts as a refusal; any other exception leaves the helper and fails the
    // test.
    try {
        Parse(args);
    } catch (const UsageError& e) {
        return e.what();
    }
    return {};
}

TEST(Options, WholeNumbersAreReadWholeAndWithinTheirLimits) {
    struct Case {
        std::vector<std::string> args;
        std::string refusal;  // "" when taken
    };
    // 4294967296 is 2^32, which cut to 32 bits would read as 0, and 2147483648 is one more than a
    // 32-bit int holds.
    const std::vector<Case> cases = {
        {{"--jobs", "4"}, ""},
        {{"--jobs", "0"}, "--jobs needs a whole number above 0, not '0'"},
        {{"--jobs", "-1"}, "--jobs needs a whole number above 0, not '-1'"},
        {{"--jobs", "4294967296"}, "--jobs needs a whole number above 0, not '4294967296'"},
        {{"--jobs=2x"}, "--jobs needs a whole number above 0, not '2x'"},
        {{"--paper", "-7"}, ""},
        {{"--paper", "2147483648"}, "--paper needs a whole number, not '2147483648'"},
        {{"--paper", "1.5"}, "--paper needs a whole number, not '1.5'"},
        {{"--paper="}, "--paper needs a whole number, not ''"},
        {{"--timeout", "86400"}, ""},
        // One past the limit, and the first value whose milliseconds overflow an int.
        {{"--timeout", "86401"},
         "--timeout needs a whole number of seconds from 1 to 86400 (a day), not '86401'"},
        {{"--timeout", "2147484"},
         "--timeout needs a whole number of seconds from 1 to 86400 (a day), not '2147484'"},
        {{"--timeout", "0"},
         "--timeout needs a whole number of seconds from 1 to 86400 (a day), not '0'"},
    };
    for (const Case& c : cases) {
        // The cases written with = have a single argument, so args[1] is read only when it exists.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        EXPECT_EQ(Refusal(c.args), c.refusal);
    }
    // Refusal drops the parsed options, so the values that were taken are checked here.
    const Options options = Parse({"--jobs", "4", "--paper", "-7", "--timeout", "86400"});
    EXPECT_EQ(options.jobs, 4u);
    EXPECT_EQ(options.paperId, -7);
    EXPECT_EQ(options.timeoutSeconds, 86400);
}

TEST(Options, APriceTakesADecimalCommaAsThePoint) {
    EXPECT_EQ(Parse({"--sale", "42,5"}).salePrice, 425000);
    EXPECT_EQ(Parse({"--purchase=0,0001"}).purchasePrice, 1);
    EXPECT_EQ(Parse({"--return", "-1,25"}).returnPrice, -12500);
    // The one written form the journal takes too: no '+', no exponent; at most the four
    // places the exact decimals keep.
    for (const char* text : {"1,2,5", "1,5.0", ",", "1 000,5", "1e1", "+6.5", "0.00001", "6.5-"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Refusal({"--sale", text}),
                  std::string("--sale needs a decimal number, not '") + text + "'");
    }
}

// A connection string where an option was expected is not repeated with its password.
TEST(Options, NoRefusalRepeatsAPassword) {
    const std::vector<std::vector<std::string>> cases = {
        {"Driver=SQLite3;Pwd=Secret123"},
        {"--put", "--connect", "Driver={MariaDB Unicode};Server=h;PWD=Secret123"},
        {"--jobs", "Uid=u;Password=Secret123"},
        {"--format", "Server=h;pwd = Secret123;Port=5"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back().substr(0, 6));
        const std::string refusal = Refusal(args);
        // An empty refusal would pass the search for the password, so it is ruled out first. The
        // *** shows that the argument was echoed with the password masked, not left out.
        EXPECT_FALSE(refusal.empty());
        EXPECT_EQ(refusal.find("Secret123"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("***"), std::string::npos) << refusal;
    }
}

}  // namespace
}  // namespace kiosk::report
