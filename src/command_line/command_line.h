#pragma once

// The programs' command lines read alike: "--name value" and "--name=value" give an option its
// value, and "--" ends the options. Each program declares its options once and reads them in
// the order given.

#include <QString>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kiosk::command_line {

// The translation context of every usage error, the programs' own included.
inline constexpr const char* kUsageErrors = "Usage errors";

// A refusal of the command line. Its text is marked with QT_TRANSLATE_NOOP in kUsageErrors and
// each %N gets one of the arguments, as echoed; what() is the text as written.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const char* source, std::vector<std::string> args = {});
    // In the user's language, through the catalogues loaded (or the application's translators).
    QString Text() const;

  private:
    const char* source_;
    std::vector<std::string> args_;
};

enum class Takes {
    Nothing,
    Value,          // any text, even an empty one
    NonEmptyValue,  // an empty value is refused as a missing one
};

struct Option {
    std::string_view name;  // "--put"
    Takes takes = Takes::Nothing;
    std::string_view alias{};  // another spelling, read as the name ("-h" for "--help")
};

// One option as given.
struct Given {
    std::string_view name;  // as declared, also when its alias was given
    std::string value;      // empty for an option that takes none
};

// How an argument is echoed in a refusal: as given, or with any password masked.
using Echo = std::string (*)(std::string_view argument);

class Parser {
  public:
    // arguments: those after the program's name.
    Parser(std::span<const Option> options, std::span<const std::string> arguments,
           Echo echo = nullptr);

    // The next option as given, or nothing after the last. Throws UsageError at the first
    // argument that is no option, lacks its value or has one it does not take, and at any
    // argument after "--", since the programs take none. Of an unknown "--name=value" only the
    // name is echoed, as the value may be a password.
    std::optional<Given> Next();

  private:
    std::string Echoed(std::string_view argument) const;

    std::span<const Option> options_;
    std::span<const std::string> arguments_;
    Echo echo_;
    std::size_t next_ = 0;
    bool ended_ = false;  // "--" was given
};

}  // namespace kiosk::command_line
