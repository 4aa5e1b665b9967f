/*
 * Reads a command line one option at a time against a declared table. Each call of Parser::Next
 * moves through the arguments, matches a name or alias, fetches the value where one is due, and
 * returns it or throws UsageError. The error keeps its source text and arguments apart, so that
 * Text can translate it later, while what() is filled in at once.
 */
#include "command_line/command_line.h"

#include <QtGlobal>
#include <algorithm>
#include <utility>

#include "i18n/translate.h"

namespace kiosk::command_line {

namespace {

std::string Filled(const char* source, const std::vector<std::string>& args) {
    QString text = QString::fromUtf8(source);
    for (const std::string& arg : args)
        text = text.arg(QString::fromStdString(arg));
    return text.toStdString();
}

}  // namespace

// The base is initialised before the members, so Filled still sees the arguments before they are
// moved. The source is kept as a pointer and has to outlive the error, as a literal does.
UsageError::UsageError(const char* source, std::vector<std::string> args)
    : std::runtime_error(Filled(source, args)), source_(source), args_(std::move(args)) {}

QString UsageError::Text() const {
    QString text = i18n::Tr(kUsageErrors, source_);
    for (const std::string& arg : args_)
        text = text.arg(QString::fromStdString(arg));
    return text;
}

// Both spans are views: the options and arguments have to outlive the parser, and the options also
// each Given, whose name points into them.
Parser::Parser(std::span<const Option> options, std::span<const std::string> arguments, Echo echo)
    : options_(options), arguments_(arguments), echo_(echo) {}

std::string Parser::Echoed(std::string_view argument) const {
    return echo_ ? echo_(argument) : std::string(argument);
}

std::optional<Given> Parser::Next() {
    // The first "--" in an option's place is skipped; a second one is refused as an argument after
    // it.
    if (next_ < arguments_.size() && !ended_ && arguments_[next_] == "--") {
        ended_ = true;
        ++next_;
    }
    if (next_ >= arguments_.size())
        return std::nullopt;
    const std::string_view argument = arguments_[next_++];
    if (ended_)
        throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "unexpected argument '%1' after --"),
                         {Echoed(argument)});
    std::string_view name = argument;
    std::optional<std::string_view> attached;
    // Split at the first '=': "--put=a=b" gives "--put" and "a=b". With a single dash, "-h=x" is
    // looked up whole.
    if (const auto equals = argument.find('=');
        argument.starts_with("--") && equals != argument.npos) {
        name = argument.substr(0, equals);
        attached = argument.substr(equals + 1);
    }
    const auto option = std::find_if(options_.begin(), options_.end(), [&](const Option& o) {
        // Without the test for an empty alias, an empty argument would match the first option that
        // has none.
        return o.name == name || (!o.alias.empty() && o.alias == name);
    });
    if (option == options_.end())
        throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "unknown argument '%1'"),
                         {Echoed(name)});
    const std::string shown(option->name);
    if (option->takes == Takes::Nothing) {
        if (attached)
            throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "option %1 takes no value"),
                             {shown});
        return Given{option->name, {}};
    }
    if (!attached) {
        if (next_ >= arguments_.size())
            throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "option %1 needs a value"), {shown});
        // Taken whatever it looks like, so "--put --" makes "--" the value and does not end the
        // options.
        attached = arguments_[next_++];
    }
    // Catches both "--put=" and an empty argument after "--put".
    if (option->takes == Takes::NonEmptyValue && attached->empty())
        throw UsageError(QT_TRANSLATE_NOOP("Usage errors", "option %1 needs a value"), {shown});
    return Given{option->name, std::string(*attached)};
}

}  // namespace kiosk::command_line
