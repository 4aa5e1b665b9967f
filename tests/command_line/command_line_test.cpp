// The command line both programs read: the parser on its own, then each program's refusals in
// the user's language.

#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "i18n/translate.h"

namespace kiosk::command_line_test {
namespace {

using command_line::Option;
using command_line::Takes;

// One option for each way of taking a value, plus a short spelling. The flag leaves the setting at
// its default, which the cases below show to mean that it takes no value.
constexpr Option kOptions[] = {
    {"--put", Takes::Value},
    {"--name", Takes::NonEmptyValue},
    {"--flag"},
    {"--help", Takes::Nothing, "-h"},
};

// The options read, as "--name=value" (a flag alone) joined by spaces, and then the refusal
// when there is one.
std::string Read(const std::vector<std::string>& arguments, command_line::Echo echo = nullptr) {
    // Next() hands out one option at a time and returns nothing at the end. The refusal is caught
    // outside the loop, so the options read before it stay in the text, as in "--flag refused:
    // ...".
    command_line::Parser parser(kOptions, arguments, echo);
    std::string read;
    try {
        while (const auto given = parser.Next()) {
            read += read.empty() ? "" : " ";
            read += std::string(given->name);
            // Only these two take a value. The "=" is added even when the value is empty, which
            // tells "--put=" from a missing value.
            if (given->name == "--put" || given->name == "--name")
                read += "=" + given->value;
        }
    } catch (const command_line::UsageError& error) {
        read += (read.empty() ? "" : " ") + std::string("refused: ") + error.what();
    }
    return read;
}

TEST(Parser, ValuesJoinedOrApartAndTheEndOfTheOptions) {
    struct Case {
        std::vector<std::string> arguments;
        std::string read;
    };
    // A long option is split at its first "=", so "--put=Driver=x;Pwd=y" keeps the rest whole as
    // its value. The short one is not split: "-h=1" is unknown as it stands. For an unknown long
    // option the refusal names only the part before the "=", so the value after it does not reach
    // the message. A "--" ends the options, and anything after it is refused, even a second "--".
    const std::vector<Case> cases = {
        {{}, ""},
        {{"--put", "a.txt", "--flag"}, "--put=a.txt --flag"},
        {{"--put=a.txt"}, "--put=a.txt"},
        {{"--put=Driver=x;Pwd=y"}, "--put=Driver=x;Pwd=y"},
        {{"--put="}, "--put="},
        {{"--put", ""}, "--put="},
        // The next argument is the value, whatever it looks like.
        {{"--put", "--flag"}, "--put=--flag"},
        {{"--put", "--"}, "--put=--"},
        {{"-h", "--help"}, "--help --help"},
        {{"--put"}, "refused: option --put needs a value"},
        {{"--name="}, "refused: option --name needs a value"},
        {{"--name", ""}, "refused: option --name needs a value"},
        {{"--flag=yes"}, "refused: option --flag takes no value"},
        {{"-h=1"}, "refused: unknown argument '-h=1'"},
        {{"--flag", "--bogus=Pwd=secret"}, "--flag refused: unknown argument '--bogus'"},
        {{"plain"}, "refused: unknown argument 'plain'"},
        {{"-"}, "refused: unknown argument '-'"},
        {{"--flag", "--"}, "--flag"},
        {{"--", "--flag"}, "refused: unexpected argument '--flag' after --"},
        {{"--", "--"}, "refused: unexpected argument '--' after --"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets make an empty argument visible in the trace, as [].
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        EXPECT_EQ(Read(c.arguments), c.read);
    }
}

TEST(Parser, AnUnknownArgumentIsEchoedAsTheProgramSays) {
    // Hides the whole argument. The parser must use it both for an argument it doesn't know and
    // for one after "--", since either may hold a password.
    const auto masked = [](std::string_view) { return std::string("***"); };
    EXPECT_EQ(Read({"Driver=x;Pwd=secret"}, masked), "refused: unknown argument '***'");
    EXPECT_EQ(Read({"--", "Pwd=secret"}, masked), "refused: unexpected argument '***' after --");
}

TEST(UsageError, ItsTextIsInTheLanguageOfTheLoadedCatalogue) {
    // The text and its arguments are passed apart, because the catalogue is searched for the text
    // with %1 still in it.
    const command_line::UsageError error("unknown argument '%1'", {"--bogus"});
    EXPECT_STREQ(error.what(), "unknown argument '--bogus'");
    // Loaded after the error was made, so Text() has to translate when it is called and not when
    // the error is constructed.
    ASSERT_TRUE(i18n::LoadCatalogue("kiosk-command-line", QLocale(QLocale::Russian)));
    EXPECT_EQ(error.Text(), QStringLiteral("неизвестный аргумент «--bogus»"));
    // A text no catalogue has stays as written.
    EXPECT_EQ(command_line::UsageError("--x needs %1", {"y"}).Text(),
              QStringLiteral("--x needs y"));
}

struct Exit {
    int exitCode = -1;
    std::string err;
};

// Runs a program to its end in the given locale and returns its exit code and error output. LC_ALL
// outranks LANG and the other LC_ variables. LANGUAGE is emptied because it lists preferred
// languages for messages and could otherwise bring in those of the machine running the tests.
Exit Start(const char* binary, const QString& locale, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANGUAGE"), QString());
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(binary), arguments);
    // False if the program didn't start or took over a minute. The check does not stop the test,
    // so the exit code and output are still read and compared.
    EXPECT_TRUE(process.waitForFinished(60000)) << binary;
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

TEST(Programs, RefuseTheirCommandLineInTheUsersLanguage) {
    struct Case {
        const char* binary;
        const char* locale;
        QStringList arguments;
        std::string err;
    };
    // Each program is asked in more than one locale, and "C" gives the English text. The two --put
    // spellings in one command count as the same option given twice. After "--" even --help is an
    // argument to refuse, not a request for help.
    const std::vector<Case> cases = {
        {KIOSK_JOURNAL_BINARY,
         "ru_RU.UTF-8",
         {"--bogus"},
         "kiosk-journal: неизвестный аргумент «--bogus»\nСправка: kiosk-journal --help\n"},
        {KIOSK_JOURNAL_BINARY,
         "en_US.UTF-8",
         {"--bogus"},
         "kiosk-journal: unknown argument '--bogus'\nTry kiosk-journal --help\n"},
        {KIOSK_JOURNAL_BINARY,
         "ru_RU.UTF-8",
         {"--replace"},
         "kiosk-journal: --replace указывается вместе с --import или --newspapers\n"},
        {KIOSK_JOURNAL_BINARY,
         "en_US.UTF-8",
         {"--put=a.txt", "--put", "b.txt"},
         "kiosk-journal: --put given twice\n"},
        {KIOSK_JOURNAL_BINARY,
         "ru_RU.UTF-8",
         {"--put="},
         "kiosk-journal: параметру --put нужно значение\n"},
        {KIOSK_REPORT_BINARY,
         "ru_RU.UTF-8",
         {"--details=yes"},
         "kiosk-report: параметр --details не принимает значения\nСправка: kiosk-report --help\n"},
        {KIOSK_REPORT_BINARY,
         "C",
         {"--", "--help"},
         "kiosk-report: unexpected argument '--help' after --\n"},
        {KIOSK_JOURNAL_BINARY,
         "en_US.UTF-8",
         {"--", "--help"},
         "kiosk-journal: unexpected argument '--help' after --\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.binary) + " " + c.locale + " " +
                     c.arguments.join(' ').toStdString());
        const Exit run = Start(c.binary, QString::fromLatin1(c.locale), c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Only the beginning is compared, so a case may leave out the lines that follow its
        // message.
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    }
}

TEST(Programs, TakeAJoinedValueAlike) {
    // Both take --put=FILE as --put FILE (with --help, which then reads no file).
    for (const char* binary : {KIOSK_JOURNAL_BINARY, KIOSK_REPORT_BINARY}) {
        SCOPED_TRACE(binary);
        // The file needn't exist, as --help follows. A program that didn't know the joined form
        // would refuse it and exit with 2, as in the test above.
        const Exit joined =
            Start(binary, QStringLiteral("C"),
                  {QStringLiteral("--put=absent-put.txt"), QStringLiteral("--help")});
        EXPECT_EQ(joined.exitCode, 0) << joined.err;
    }
}

}  // namespace
}  // namespace kiosk::command_line_test
