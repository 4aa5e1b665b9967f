// The output writers alone: escaping, cells in each format, many kiosks as one document, and
// standard output that tells a failed write.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "output/cell.h"
#include "output/checked_output.h"
#include "output/columns.h"
#include "output/escape.h"
#include "output/kiosk_document.h"

namespace kiosk::output_test {
namespace {

using output::Cell;
using output::Format;
using output::KioskDocument;

TEST(Escaping, EachFormatKeepsTheTextAndItsOwnSyntaxApart) {
    struct Case {
        std::string in, csv, json;
    };
    // The case with a NUL gives its length, 8, because a std::string built from the bare literal
    // would stop at the NUL.
    const std::vector<Case> cases = {
        {"Правда", "Правда", "\"Правда\""},
        {"a,b", "\"a,b\"", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \\\"hi\\\"\""},
        {"two\r\nlines", "\"two\r\nlines\"", "\"two\\r\\nlines\""},
        {"tab\there", "tab\there", "\"tab\\there\""},
        {"back\\slash", "back\\slash", "\"back\\\\slash\""},
        {std::string("nul\0esc\x1b", 8), std::string("nul\0esc\x1b", 8),
         "\"nul\\u0000esc\\u001b\""},
        {"", "", "\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(output::CsvField(c.in), c.csv) << c.in;
        EXPECT_EQ(output::JsonString(c.in), c.json) << c.in;
    }
}

// The guard puts an apostrophe before text whose first character is =, +, -, @, a tab or a
// carriage return. Only that first character counts, so "a=b" and " =1", with its leading space,
// come back unchanged.
TEST(CsvFormulaGuard, OnlyFormulaStartsAreQuoted) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=1+1", "'=1+1"}, {"+7", "'+7"},        {"-7", "'-7"},  {"@A1", "'@A1"}, {"\t=1", "'\t=1"},
        {"\r=1", "'\r=1"}, {"Правда", "Правда"}, {"a=b", "a=b"}, {"", ""},        {" =1", " =1"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(output::GuardFormula(in), out) << in;
}

TEST(Cells, EachFormatShowsAbsenceNumbersAndFlagsItsOwnWay) {
    struct Case {
        const char* what;
        Cell cell;
        std::string text, csv, json;
    };
    // The formula guard is for text cells alone: the number -42 reaches CSV without an apostrophe,
    // while "=HYPERLINK(1)" gets one. Hundredths are an integer count, so -50 prints as -0.50.
    // Arrays have a form in JSON only and leave text and CSV empty.
    const std::vector<Case> cases = {
        {"absent", Cell::Absent(), "-", "", "null"},
        {"whole", Cell::Whole(-42), "-42", "-42", "-42"},
        {"number", Cell::Number(0.0001), "0.0001", "0.0001", "0.0001"},
        {"large number", Cell::Number(9e8), "900000000", "900000000", "900000000"},
        {"hundredths", Cell::Hundredths(-50), "-0.50", "-0.50", "-0.50"},
        {"flag", Cell::Flag(true), "1", "1", "true"},
        {"formula", Cell::Text("=HYPERLINK(1)"), "=HYPERLINK(1)", "'=HYPERLINK(1)",
         "\"=HYPERLINK(1)\""},
        {"control", Cell::Text("a\x1b[2Jb"), "a\\x1b[2Jb", "a\x1b[2Jb", "\"a\\u001b[2Jb\""},
        {"inline array", Cell::Array({"{}", "{\"a\": 1}"}, false), "", "", "[{}, {\"a\": 1}]"},
        {"array a line each", Cell::Array({"{}", "{}"}, true), "", "", "[\n    {},\n    {}]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second argument is the marker that stands for an absent value in text; CSV leaves
        // the field empty instead and JSON writes null.
        EXPECT_EQ(output::TextCell(c.cell, "-"), c.text);
        EXPECT_EQ(output::CsvCell(c.cell), c.csv);
        EXPECT_EQ(output::JsonCell(c.cell), c.json);
    }
    // JSON has no word for these.
    EXPECT_EQ(output::JsonCell(Cell::Number(std::nan(""))), "null");
    EXPECT_EQ(output::JsonCell(Cell::Number(-std::numeric_limits<double>::infinity())), "null");
}

// A record of two columns, the second only with the details.
struct Paper {
    int id;
    const char* name;
};
// The lambdas capture nothing, which lets the table be constexpr.
constexpr output::Column<Paper> kColumns[] = {
    {.header = "Id",
     .csv = "id",
     .json = "id",
     .value = [](const Paper& p) { return Cell::Whole(p.id); }},
    {.header = "Name",
     .csv = "name",
     .json = "name",
     .value = [](const Paper& p) { return Cell::Text(p.name); },
     .detailsOnly = true},
};
const output::Columns<Paper> kPaperColumns(kColumns);
const std::vector<Paper> kPapers = {{1, "Правда"}, {2, "=cmd"}};

// WriteCsv turns each record into rows through this function; here one paper gives exactly one
// row.
std::vector<Paper> Itself(const Paper& paper) {
    return {paper};
}

// The header comes out once, before the first kiosk, though two calls follow. A failed kiosk still
// fills the header's width: id and name stay empty, then come status and cause. Labels pass the
// formula guard too, so "-south" gains an apostrophe, and the comma in the cause forces quotes.
TEST(KioskDocument, ACsvChainHasOneHeaderAndEveryKiosksStatus) {
    std::ostringstream out;
    KioskDocument document(out, Format::Csv, true);
    document.WriteCsv(std::optional<std::string>("north"), kPaperColumns, true, kPapers, Itself);
    document.WriteFailure("-south", "timed_out", "no answer, in 5 s", kPaperColumns, true);
    document.Finish();
    EXPECT_EQ(out.str(),
              "kiosk,id,name,kiosk_status,kiosk_cause\r\n"
              "north,1,Правда,ok,\r\n"
              "north,2,'=cmd,ok,\r\n"
              "'-south,,,timed_out,\"no answer, in 5 s\"\r\n");
}

TEST(KioskDocument, JsonIsOneArrayEvenWithNoKiosk) {
    {
        std::ostringstream out;
        KioskDocument document(out, Format::Json, true);
        document.Finish();
        EXPECT_EQ(out.str(), "[]\n");
    }
    std::ostringstream out;
    KioskDocument document(out, Format::Json, true);
    // With details off the name column is dropped, so the object holds the kiosk's label and
    // status followed by the id alone.
    document.WriteJson(std::optional<std::string>("north"), kPaperColumns, false, {kPapers[0]});
    document.WriteFailure("west", "not_found", "no \"Put.txt\"", kPaperColumns, false);
    document.Finish();
    EXPECT_EQ(out.str(),
              "[\n"
              "  {\"kiosk\": \"north\", \"kiosk_status\": \"ok\", \"id\": 1},\n"
              "  {\"kiosk\": \"west\", \"kiosk_status\": \"not_found\", \"kiosk_cause\": \"no "
              "\\\"Put.txt\\\"\"}\n"
              "]\n");
}

// A blank line separates one kiosk from the next, and control characters in a label are shown
// escaped.
TEST(KioskDocument, TextHeadsEachKioskOnlyWithLabels) {
    std::ostringstream labelled;
    KioskDocument chain(labelled, Format::Text, true);
    chain.BeginText(std::optional<std::string>("north")) << "table\n";
    chain.WriteFailure("south\x1b", "failed", "cause", kPaperColumns, false);
    EXPECT_EQ(labelled.str(), "Kiosk north:\ntable\n\nKiosk south\\x1b:\nfailed: cause\n");

    std::ostringstream alone;
    KioskDocument one(alone, Format::Text, false);
    one.BeginText(std::nullopt) << "table\n";
    EXPECT_EQ(alone.str(), "table\n");
}

TEST(CheckedOutput, AFullDiskIsAnErrorAndAGoneReaderIsNot) {
    // On Linux /dev/full opens normally but fails every write with ENOSPC, which stands in for a
    // full disk.
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    {
        output::CheckedOutput out(full, "the report");
        // This write sits outside EXPECT_THROW: the error has to surface in Finish, not here.
        out.Stream() << "some text";
        // The inner try tells the two errors apart and checks the message. The rethrow is needed
        // for EXPECT_THROW to see the exception at all.
        EXPECT_THROW(
            {
                try {
                    out.Finish();
                } catch (const output::ReaderGone&) {
                    ADD_FAILURE() << "a full disk is not a reader gone";
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "cannot write the report: No space left on device");
                    throw;
                }
            },
            std::runtime_error);
    }
    ::close(full);

    // A closed pipe, as after `| head`: the program ignores SIGPIPE and sees EPIPE.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    ::close(pipe[0]);
    {
        // The inner block destroys the output before its descriptor is closed below.
        output::CheckedOutput out(pipe[1], "standard output");
        out.Stream() << "a line\n";
        EXPECT_THROW(out.Finish(), output::ReaderGone);
        // A gone reader still counts as a failed output, although it has its own exception type.
        EXPECT_TRUE(out.Failed());
    }
    ::close(pipe[1]);
    // The signal disposition belongs to the whole process, so it is put back for the tests that
    // run after this one.
    std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace kiosk::output_test
