// The configuration file: its name, its first line, the ADO form of connection strings, and the
// time-out keywords added for drivers that ignore ODBC's attributes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/connect_database.h"
#include "odbc/connection_string.h"
#include "odbc/driver_time_outs.h"
#include "odbc/errors.h"
#include "odbc/first_line.h"
#include "text/text.h"

namespace kiosk {
namespace {

namespace fs = std::filesystem;

// Checks the way from a configuration file to a connection string that a driver can use. Raw bytes
// are written to a TempDir, which lives as long as its test, and read back as a first line. Text
// conversion, translation of ADO strings, added driver keywords and the hiding of secrets are
// tested on strings alone or with a small odbc.ini. Each parameterised suite joins a case struct,
// its test bodies and a list whose names become test names, so a new case is one more entry. Some
// tests change the working directory or ODBCINI, which the whole process shares, and put them back
// before they end.
class TempDir {
  public:
    TempDir() {
        std::string dir = (fs::temp_directory_path() / "kiosk-config-XXXXXX").string();
        // mkdtemp writes the name it chose over the six X's in place, so it needs the string's own
        // mutable buffer, and the path may be taken from `dir` only after the call.
        if (::mkdtemp(dir.data()) == nullptr)
            throw std::runtime_error("mkdtemp");
        path_ = dir;
    }
    ~TempDir() {
        // With an error code remove_all reports failure instead of throwing. A destructor is
        // noexcept, so an exception for a directory that can't be removed would end the whole test
        // program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    // Binary mode and an explicit length keep CR, Ctrl-Z and NUL bytes exactly as the case gives
    // them. The stream is a temporary that is closed at the end of its statement, so the file is
    // complete before its path is returned.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const fs::path file = path_ / name;
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

  private:
    fs::path path_;
};

struct LineCase {
    // gtest makes this part of the test's name, so it must be unique within the suite and hold no
    // spaces or punctuation.
    const char* name;
    // A std::string built from a plain literal stops at the first NUL, so a case with a NUL inside
    // must pass its length, as NulIsData does with 4 bytes in and 3 out.
    std::string bytes;
    std::string line;
};

class FirstLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(FirstLineTest, ReadsTheFirstLineByteForByte) {
    TempDir dir;
    const std::string file = dir.Write("Put.txt", GetParam().bytes);
    EXPECT_EQ(config::ReadFirstLineBytes(file), GetParam().line);
}

TEST_P(FirstLineTest, ChunkBoundariesDoNotMatter) {
    // The file is read in chunks; a CR or line end at any boundary must give the same line.
    const std::string& bytes = GetParam().bytes;
    // Split 0 feeds an empty first piece, and a split at the full size leaves nothing for the
    // second. The cap of 40 keeps the cases of 100 KiB and more from being scanned once for each
    // of their bytes.
    for (std::size_t split = 0; split <= std::min<std::size_t>(bytes.size(), 40); ++split) {
        config::FirstLineScanner scanner;
        // True from Feed means the line is already complete, so the rest must not be fed. For
        // "DSN=a\nsecond" split at 6 the first piece holds the LF and the second is dropped; split
        // at 5 it does not, and both are needed.
        if (!scanner.Feed(std::string_view(bytes).substr(0, split))) {
            scanner.Feed(std::string_view(bytes).substr(split));
        }
        EXPECT_EQ(scanner.Line(), GetParam().line) << "split at " << split;
    }
}

// The line ends at LF, Ctrl-Z or the end of the file, and each CR before that point is dropped
// wherever it stands: "DSN=a\rb" gives "DSN=ab". Everything else is kept, blanks, quotes and BOM
// included. The longest case is 204800 letters, a CR and one more letter, so 204801 are expected.
// "\x1A" and "def" are separate literals because d, e and f are hex digits and would otherwise be
// read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLineTest,
    ::testing::Values(LineCase{"CrLf", "DSN=a;UID=b\r\nsecond line\r\n", "DSN=a;UID=b"},
                      LineCase{"Lf", "DSN=a\nsecond", "DSN=a"},
                      LineCase{"NoLineEnd", "DSN=whole file", "DSN=whole file"},
                      LineCase{"CtrlZCutsTheLine", "DSN=a\x1Atail\r\nnext", "DSN=a"},
                      LineCase{"CtrlZBeforeLineEnd", "abc\x1A", "abc"},
                      LineCase{"LoneCrRemoved", "DSN=a\rb;UID=c\r\nnext", "DSN=ab;UID=c"},
                      LineCase{"CrAtEndOfFile", "abc\r", "abc"},
                      LineCase{"CrCrLf", "abc\r\r\nnext", "abc"},
                      LineCase{"CrBeforeCtrlZ",
                               "abc\r\x1A"
                               "def",
                               "abc"},
                      LineCase{"SpacesAndTabsKept", " \tDSN=a \t\r\n", " \tDSN=a \t"},
                      LineCase{"QuotesKept", "\"DSN=a\"", "\"DSN=a\""},
                      LineCase{"Utf8BomKept",
                               "\xEF\xBB\xBF"
                               "DSN=a\r\n",
                               "\xEF\xBB\xBF"
                               "DSN=a"},
                      LineCase{"EmptyFile", "", ""}, LineCase{"StartsWithCrLf", "\r\nDSN=a", ""},
                      LineCase{"StartsWithLf", "\nDSN=a", ""},
                      LineCase{"NulIsData", std::string("a\0b\n", 4), std::string("a\0b", 3)},
                      LineCase{"Cp1251BytesKept", "DSN=\xCF\xF0\xE0\xE2\xE4\xE0\r\n",
                               "DSN=\xCF\xF0\xE0\xE2\xE4\xE0"},
                      LineCase{"LongLine", std::string(100 * 1024, 'x') + "\r\nnext",
                               std::string(100 * 1024, 'x')},
                      LineCase{"LongLineAcrossReadChunks", std::string(200 * 1024, 'y') + "\ry\n",
                               std::string(200 * 1024 + 1, 'y')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstLineFileTest, OnlyARegularFileCounts) {
    TempDir dir;
    EXPECT_THROW(config::ReadFirstLineBytes((dir.path() / "missing.txt").string()),
                 ConfigFileError);
    EXPECT_THROW(config::ReadFirstLineBytes(dir.path().string()), ConfigFileError);
    // The null device opens and reads as empty, so without a check of the file's type it would
    // pass for an empty configuration file and give an empty line.
    EXPECT_THROW(config::ReadFirstLineBytes("/dev/null"), ConfigFileError);
    // A FIFO without a writer would block a plain open for ever.
    const std::string fifo = (dir.path() / "Put.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // No one ever opens the other end, so if the reader came to wait for a writer this test would
    // hang rather than fail.
    EXPECT_THROW(config::ReadFirstLineBytes(fifo), ConfigFileError);
}

// The rule that only a regular file counts is applied to what the link points to, not to the link
// itself.
TEST(FirstLineFileTest, SymlinkToARegularFileIsRead) {
    TempDir dir;
    const std::string target = dir.Write("real.txt", "DSN=linked\n");
    fs::create_symlink(target, dir.path() / "Put.txt");
    EXPECT_EQ(config::ReadFirstLineBytes((dir.path() / "Put.txt").string()), "DSN=linked");
}

// Root reads any file, so this runs as an unprivileged user (see CMakeLists.txt).
TEST(FirstLineFileTest, UnprivilegedUnreadableFileFails) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root can read any file; run as an unprivileged user";
    TempDir dir;
    const std::string file = dir.Write("Put.txt", "DSN=secret\n");
    // Mode 0 takes the read right from the owner too. The directory can still be cleaned up, since
    // removing a file needs write access to its directory and not to the file.
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    EXPECT_THROW(config::ReadFirstLineBytes(file), ConfigFileError);
}

TEST(EightBitTextTest, ConvertsFromTheCodeSet) {
    // "Правда" in Windows-1251.
    EXPECT_EQ(text::EightBitToUtf8("\xCF\xF0\xE0\xE2\xE4\xE0", "CP1251"), "Правда");
    // 0x98 is the one byte Windows-1251 leaves undefined.
    EXPECT_EQ(text::EightBitToUtf8("a\x98z", "CP1251"), "a\uFFFDz");
    // A UTF-8 locale keeps valid text and the BOM, and marks broken sequences.
    EXPECT_EQ(text::EightBitToUtf8("\xEF\xBB\xBFПут", "UTF-8"), "\xEF\xBB\xBFПут");
    // The byte FF never occurs in UTF-8, and D0 opens a two-byte sequence that the end of the text
    // cuts short, so each becomes one U+FFFD. The literal is split before "b" because b is a hex
    // digit.
    EXPECT_EQ(text::EightBitToUtf8("a\xFF"
                                   "b\xD0",
                                   "UTF-8"),
              "a\uFFFDb\uFFFD");
    EXPECT_EQ(text::EightBitToUtf8("", "CP1251"), "");
}

TEST(Utf16Test, RoundTripsAndReplacesLoneSurrogates) {
    const std::string s = "DSN=Газета;PWD=\xF0\x9F\x93\xB0";  // a character beyond the BMP
    EXPECT_EQ(text::Utf16ToUtf8(text::Utf8ToUtf16(s)), s);
    EXPECT_EQ(text::Utf8ToUtf16(s).size(), 17u);  // 15 + a surrogate pair
    EXPECT_EQ(text::Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\uFFFDb");
    EXPECT_EQ(text::Utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\uFFFD");
}

TEST(DriverTextTest, UndoesUtf8BytesPassedAsCharacters) {
    const std::string name = "Объём";
    std::u16string asBytes;  // one character per byte
    // The loop variable is unsigned on purpose: where char is signed, byte D0 would be widened to
    // U+FFD0 and not to U+00D0, and the text would no longer look like bytes.
    for (unsigned char byte : name)
        asBytes += static_cast<char16_t>(byte);
    EXPECT_EQ(text::DriverTextToUtf8(asBytes), name);
    // Text that is already right must come through unchanged. Here the characters lie above
    // U+00FF, so they can't be single bytes; in the Latin-1 case below, E9 at the end would open a
    // three-byte sequence that never comes, so it isn't UTF-8 either.
    EXPECT_EQ(text::DriverTextToUtf8(text::Utf8ToUtf16(name)), name);
    EXPECT_EQ(text::DriverTextToUtf8(u"caf\u00E9"), "caf\u00E9");  // Latin-1 text stays
    EXPECT_EQ(text::DriverTextToUtf8(u"Obiom"), "Obiom");
}

// The current directory belongs to the process, not to the test. It is saved before each test and
// restored in TearDown, which gtest runs even when an assertion has ended the body early.
class WorkingDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = fs::current_path(); }
    void TearDown() override { fs::current_path(saved_); }

  private:
    fs::path saved_;
};

TEST_F(WorkingDirectoryTest, ConfigFileIsInTheCurrentDirectory) {
    TempDir dir;
    // The TempDir is destroyed at the end of the body, before TearDown, so it is removed while it
    // is still the current directory. Linux allows that, and the saved path is absolute, so the
    // way back still works.
    fs::current_path(dir.path());
    // The expected value starts from current_path() and not from dir.path(), because the system
    // reports the directory with symbolic links resolved and the two texts may differ.
    EXPECT_EQ(ConfigFilePath(), fs::current_path().string() + "/Put.txt");
    dir.Write("Put.txt", "DSN=here\r\n");
    EXPECT_EQ(ReadFirstLine(ConfigFilePath()), "DSN=here");
}

TEST_F(WorkingDirectoryTest, RootGivesTwoSlashes) {
    fs::current_path("/");
    // The name is joined to the directory with a slash in any case, and the root already ends in
    // one. The doubled slash is the expected text and names the same file on Linux.
    EXPECT_EQ(ConfigFilePath(), "//Put.txt");
}

struct AdoCase {
    const char* name;
    const char* in;
    const char* out;
};

class AdoConnectionStringTest : public ::testing::TestWithParam<AdoCase> {};

TEST_P(AdoConnectionStringTest, Translates) {
    EXPECT_EQ(ToOdbcConnectionString(GetParam().in), GetParam().out);
}

// Provider and Persist Security Info are dropped, the ADO keys become DSN, UID and PWD in the
// order given, and Extended Properties are unpacked in place without their last semicolon. A value
// is braced only if it needs it: "a;b""c" is first unquoted to a;b"c and then written {a;b"c}, and
// a closing brace inside is doubled. A string with neither a provider nor ADO keys comes back
// untouched, outer blanks included.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdoConnectionStringTest,
    ::testing::Values(
        AdoCase{"WindowsDefault",
                "Provider=MSDASQL.1;Persist Security Info=False;Data Source=kiosk", "DSN=kiosk"},
        AdoCase{"UserAndPassword",
                "Provider=MSDASQL.1;Password=p w;Persist Security Info=True;User ID=admin;Data "
                "Source=Киоск",
                "PWD=p w;UID=admin;DSN=Киоск"},
        AdoCase{"ProviderWithoutVersion", "provider=msdasql;data source=kiosk", "DSN=kiosk"},
        AdoCase{"ExtendedPropertiesInlined",
                "Provider=MSDASQL.1;Extended Properties=\"Driver=SQLite3;Database=/tmp/a.db;\"",
                "Driver=SQLite3;Database=/tmp/a.db"},
        AdoCase{"ExtendedPropertiesAfterDsn",
                "Provider=MSDASQL.1;Data Source=kiosk;Extended Properties='UID=a;PWD={x;y}'",
                "DSN=kiosk;UID=a;PWD={x;y}"},
        AdoCase{"QuotedValueNeedsBraces", "Provider=MSDASQL.1;Password=\"a;b\"\"c\";Data Source=k",
                "PWD={a;b\"c};DSN=k"},
        AdoCase{"BraceInValueDoubled", "Provider=MSDASQL.1;Password='a}b'", "PWD={a}}b}"},
        AdoCase{"OtherKeysPassThrough", "Provider=MSDASQL.1;Data Source=k;Port=5432",
                "DSN=k;Port=5432"},
        AdoCase{"AdoKeysWithoutProvider", "Data Source=kiosk;User ID=u", "DSN=kiosk;UID=u"},
        AdoCase{"PlainOdbcUnchanged", "DSN=kiosk;UID=u;PWD=p", "DSN=kiosk;UID=u;PWD=p"},
        AdoCase{"PlainOdbcWithDriverUnchanged", " Driver={SQLite3};Database=/tmp/x.db ",
                " Driver={SQLite3};Database=/tmp/x.db "},
        AdoCase{"EmptyUnchanged", "", ""}, AdoCase{"NoPairsUnchanged", "just text", "just text"}),
    [](const auto& info) { return std::string(info.param.name); });

// MSDASQL is the provider that wraps ODBC, so its strings have an ODBC form. One for another
// provider can't be translated and must raise an error instead of being passed on.
TEST(AdoConnectionStringErrorTest, AnotherProviderIsRefused) {
    EXPECT_THROW(ToOdbcConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=c:\\a.mdb"),
                 DatabaseError);
}

// --- Time-out keywords -------------------------------------------------------------------------

struct TimeOutCase {
    const char* name;
    const char* in;
    // The connect time-out comes first and the command time-out second: {2, 5} gives
    // CONN_TIMEOUT=2 and READ_TIMEOUT=5. Empty braces leave the defaults, of which READ_TIMEOUT=30
    // shows the second.
    TimeOuts timeOuts;
    const char* out;
    std::vector<std::string> once = {};  // run once connected
};

class DriverTimeOutsTest : public ::testing::TestWithParam<TimeOutCase> {};

TEST_P(DriverTimeOutsTest, AddsOnlyWhatTheDriverNeedsAndTheStringLacks) {
    std::string connection = GetParam().in;
    // The call changes `connection` in place and returns the statements to run, so it has to come
    // before the string is compared.
    EXPECT_EQ(AddDriverTimeOuts(connection, GetParam().timeOuts), GetParam().once);
    EXPECT_EQ(connection, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverTimeOutsTest,
    ::testing::Values(
        // The busy time-out is one slice of the wait, which the statement path repeats up to
        // the command time-out, whatever that is.
        TimeOutCase{"SQLiteBusyTimeOutInMilliseconds",
                    "Driver=SQLite3;Database=/tmp/a.db",
                    {},
                    "Driver=SQLite3;Database=/tmp/a.db;Timeout=1",
                    {"PRAGMA busy_timeout = 100"}},
        TimeOutCase{"SQLiteWaitsInSlicesWhateverTheCommandTimeOut",
                    "Driver={SQLite3};Database=/tmp/a.db;",
                    {2, 5},
                    "Driver={SQLite3};Database=/tmp/a.db;Timeout=1",
                    {"PRAGMA busy_timeout = 100"}},
        TimeOutCase{"SQLiteByLibraryPath",
                    "Driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Database=a",
                    {7, 9},
                    "Driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Database=a;"
                    "Timeout=1",
                    {"PRAGMA busy_timeout = 100"}},
        TimeOutCase{"SQLiteOwnTimeOutKept",
                    "Driver=SQLite3;Database=a;timeout = 250",
                    {},
                    "Driver=SQLite3;Database=a;timeout = 250"},
        TimeOutCase{"KeyInsideABracedValueDoesNotCount",
                    "Driver=SQLite3;PWD={x;Timeout=1};Database=a",
                    {},
                    "Driver=SQLite3;PWD={x;Timeout=1};Database=a;Timeout=1",
                    {"PRAGMA busy_timeout = 100"}},
        TimeOutCase{"MariaDBConnectAndRead",
                    "Driver={MariaDB Unicode};Server=h",
                    {2, 5},
                    "Driver={MariaDB Unicode};Server=h;CONN_TIMEOUT=2;READ_TIMEOUT=5"},
        TimeOutCase{"MariaDBOwnConnectTimeOutKept",
                    "Driver={MariaDB Unicode};Conn_Timeout=60",
                    {},
                    "Driver={MariaDB Unicode};Conn_Timeout=60;READ_TIMEOUT=30"},
        TimeOutCase{"PostgreSQLHonoursTheAttributes",
                    "Driver=PostgreSQL Unicode;Server=h",
                    {},
                    "Driver=PostgreSQL Unicode;Server=h"},
        TimeOutCase{"UnknownDriverUntouched",
                    "Driver=No Such Driver;Database=a",
                    {},
                    "Driver=No Such Driver;Database=a"},
        TimeOutCase{"UnknownDataSourceUntouched",
                    "DSN=kiosk_no_such_source",
                    {},
                    "DSN=kiosk_no_such_source"},
        TimeOutCase{"NeitherDriverNorDataSource", "Database=a", {}, "Database=a"}),
    [](const auto& info) { return std::string(info.param.name); });

// PostgreSQL's driver holds a whole result unless it fetches through a cursor.
TEST(BlockFetchTest, OnlyPostgreSQLsDriverAndOnlyWhereTheUserSetNone) {
    const TempDir dir;
    const std::string ini =
        dir.Write("odbc.ini",
                  "[kiosk_pg]\nDriver=PostgreSQL Unicode\n"
                  "[kiosk_pg_own]\nDriver=PostgreSQL Unicode\nUseDeclareFetch=0\n");
    const char* saved = std::getenv("ODBCINI");
    // The value is copied because setenv may make the pointer from getenv invalid. After this,
    // `saved` serves only to tell whether the variable was set.
    const std::string savedValue = saved ? saved : "";
    ::setenv("ODBCINI", ini.c_str(), 1);
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Driver=PostgreSQL Unicode;Server=h",
         "Driver=PostgreSQL Unicode;Server=h;UseDeclareFetch=1;Fetch=4096"},
        {"Driver={PostgreSQL ANSI};Fetch=100",
         "Driver={PostgreSQL ANSI};Fetch=100;UseDeclareFetch=1"},
        {"Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so",
         "Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so;UseDeclareFetch=1;Fetch=4096"},
        // The user's own choice, in the string or the data source, stands.
        {"Driver=PostgreSQL Unicode;usedeclarefetch=0",
         "Driver=PostgreSQL Unicode;usedeclarefetch=0"},
        {"DSN=kiosk_pg_own", "DSN=kiosk_pg_own"},
        {"DSN=kiosk_pg;UID=u", "DSN=kiosk_pg;UID=u;UseDeclareFetch=1;Fetch=4096"},
        {"Driver=SQLite3;Database=a", "Driver=SQLite3;Database=a"},
        {"Driver={MariaDB Unicode};Server=h", "Driver={MariaDB Unicode};Server=h"},
    };
    // Results are gathered first and compared after ODBCINI is restored, so a mismatch is reported
    // with the environment already back in place.
    std::vector<std::string> results, expected;
    for (const auto& c : cases) {
        std::string connection = c.in;
        AddBlockFetch(connection);
        results.push_back(connection);
        expected.push_back(c.out);
    }
    // A variable that was not set has to be removed again; leaving it empty would be a different
    // state for the tests that follow.
    if (saved) {
        ::setenv("ODBCINI", savedValue.c_str(), 1);
    } else {
        ::unsetenv("ODBCINI");
    }
    EXPECT_EQ(results, expected);
}

// A data source is looked up in the ODBC configuration, for its driver and its own settings.
TEST(DriverTimeOutsDataSourceTest, DataSourceNameResolvesTheDriverAndItsSettings) {
    const TempDir dir;
    const std::string ini = dir.Write("odbc.ini",
                                      "[kiosk_lite]\nDriver=SQLite3\nDatabase=/tmp/a.db\n"
                                      "[kiosk_lite_own]\nDriver=SQLite3\nTimeout=100\n"
                                      "[kiosk_maria]\nDriver=MariaDB Unicode\n");
    const char* saved = std::getenv("ODBCINI");
    const std::string savedValue = saved ? saved : "";
    ::setenv("ODBCINI", ini.c_str(), 1);
    std::vector<std::string> results;
    // kiosk_lite_own has a Timeout in its section of odbc.ini, so nothing is added to its string.
    // The others get what their driver needs, with {3, 4} showing up as the two MariaDB values.
    for (const char* in : {"DSN=kiosk_lite", "DSN=kiosk_lite_own", "DSN=kiosk_maria;UID=u"}) {
        std::string connection = in;
        (void)AddDriverTimeOuts(connection, {3, 4});
        results.push_back(connection);
    }
    if (saved) {
        ::setenv("ODBCINI", savedValue.c_str(), 1);
    } else {
        ::unsetenv("ODBCINI");
    }
    EXPECT_EQ(results,
              (std::vector<std::string>{"DSN=kiosk_lite;Timeout=1", "DSN=kiosk_lite_own",
                                        "DSN=kiosk_maria;UID=u;CONN_TIMEOUT=3;READ_TIMEOUT=4"}));
}

}  // namespace
}  // namespace kiosk

namespace kiosk {
namespace {

struct MaskCase {
    const char* name;
    const char* in;
    const char* out;
};

class MaskSecretsTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskSecretsTest, HidesEverySecretValueAndNothingElse) {
    EXPECT_EQ(MaskSecrets(GetParam().in), GetParam().out);
}

// A secret is known by its key, whole or in part, in any case, and its value becomes three
// asterisks even when empty, so its length doesn't show. Braced and quoted values are taken whole,
// with semicolons and doubled closing marks inside. Within Extended Properties the mask also takes
// the closing quote, and in free text without a semicolon it runs to the line end. A word without
// "=" after it, or one standing as a value, is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskSecretsTest,
    ::testing::Values(
        MaskCase{"Odbc", "Driver=PostgreSQL Unicode;Uid=kiosk;Pwd=hunter22;Port=5432",
                 "Driver=PostgreSQL Unicode;Uid=kiosk;Pwd=***;Port=5432"},
        MaskCase{"AnyCaseAndBlanks", "UID=a; password = hunter22 ;DSN=x",
                 "UID=a; password = ***;DSN=x"},
        MaskCase{"AtTheEnd", "DSN=x;PWD=hunter22", "DSN=x;PWD=***"},
        MaskCase{"BracedWithSemicolonsAndBraces", "PWD={hun;ter}}22};DSN=x", "PWD=***;DSN=x"},
        MaskCase{"QuotedAdo", "User ID=a;Password=\"hun;ter\"\"22\";Data Source=x",
                 "User ID=a;Password=***;Data Source=x"},
        MaskCase{"InsideExtendedProperties",
                 "Provider=MSDASQL.1;Extended Properties=\"DSN=x;PWD=hunter22\"",
                 "Provider=MSDASQL.1;Extended Properties=\"DSN=x;PWD=***"},
        MaskCase{"SimilarKeys", "Passwd=a;SSLPassPhrase=b;ClientSecret=c;AuthToken=d;Database=e",
                 "Passwd=***;SSLPassPhrase=***;ClientSecret=***;AuthToken=***;Database=e"},
        MaskCase{"EveryOccurrence", "PWD=a;PWD=b", "PWD=***;PWD=***"},
        MaskCase{"EmptyValue", "PWD=;DSN=x", "PWD=***;DSN=x"},
        MaskCase{"DriverMessageUpToTheLineEnd", "invalid option pwd=hunter22 here\nnext line",
                 "invalid option pwd=***\nnext line"},
        MaskCase{"NoSecrets", "Driver=SQLite3;Database=/tmp/a=b.db;NoCreat=1",
                 "Driver=SQLite3;Database=/tmp/a=b.db;NoCreat=1"},
        MaskCase{"ValueNamedLikeAKeyIsNotAKey", "Database=pwd;UID=x", "Database=pwd;UID=x"},
        MaskCase{"NoEquals", "password authentication failed for user \"kiosk\"",
                 "password authentication failed for user \"kiosk\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kiosk
