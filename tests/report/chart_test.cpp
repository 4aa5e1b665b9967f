// The chart's SVG, as the report writes it, checked as XML.

#include <QByteArray>
#include <QXmlStreamReader>
#include <string>

#include "report_fixture.h"

namespace kiosk::report_test {
namespace {

// The whole document read by an XML parser: the chart is shown by browsers, which refuse it
// at the first character XML does not allow.
::testing::AssertionResult WellFormedXml(const std::string& text) {
    QXmlStreamReader reader(QByteArray::fromStdString(text));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        return ::testing::AssertionFailure()
               << reader.errorString().toStdString() << " at line " << reader.lineNumber();
    return ::testing::AssertionSuccess();
}

TEST_F(ReportTest, ChartsStayWellFormedXmlWhateverTheNames) {
    // U+FFFE and U+FFFF are valid UTF-8 that XML 1.0 forbids; beside them a control, markup
    // characters and a character outside the basic plane, which XML allows.
    auto db = Database(Engine::SQLite, std::string(kHandWorked) +
                                           ";update tab2 set Gaz = 'a\xef\xbf\xbe"
                                           "b\xef\xbf\xbf"
                                           "c\x01<&>\xf0\x9f\x93\xb0' where Id = 1;"
                                           "update tab2 set Gaz = NULL where Id = 2");
    ASSERT_TRUE(db);
    WritePut(db->ConnectionString());
    const RunResult run = Report({"--chart", "names.svg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string svg = ReadFile(dir_ / "names.svg");
    EXPECT_TRUE(WellFormedXml(svg));
    EXPECT_NE(svg.find("a\\ufffeb\\uffffc\\x01&lt;&amp;&gt;\xf0\x9f\x93\xb0"), std::string::npos);
}

}  // namespace
}  // namespace kiosk::report_test
