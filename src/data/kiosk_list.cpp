#include "data/kiosk_list.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "data/sales_log.h"
#include "text/ascii.h"
#include "text/text.h"

namespace kiosk {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

// A kiosk line is a label and a path; anything longer is not a kiosk list.
constexpr std::size_t kMaxLineBytes = 8192;

// Reads the next line, without its LF, into `line`; false at the end of the input. A line
// longer than kMaxLineBytes is cut there and `tooLong` set, so that no input grows memory.
bool ReadLine(std::streambuf& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    for (;;) {
        const auto c = in.sbumpc();
        if (c == std::char_traits<char>::eof())
            return !line.empty();
        if (c == '\n')
            return true;
        if (line.size() == kMaxLineBytes) {
            tooLong = true;
            return true;
        }
        line += std::char_traits<char>::to_char_type(c);
    }
}

}  // namespace

bool IsPlainSchemaName(std::string_view name) {
    // The rule of a table's name, without the schema before it and shorter.
    constexpr std::size_t kLongest = 63;
    return name.size() <= kLongest && name.find('.') == std::string_view::npos &&
           IsPlainTableName(name);
}

// Only a regular file is read: a device or a pipe could feed it without end, a FIFO could block.
std::vector<Kiosk> ReadKioskList(const std::string& path) {
    if (path == "-")
        return ParseKioskList(*std::cin.rdbuf(), fs::current_path().string(),
                              "kiosk list on standard input");
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        throw KioskListError("kiosk list " + path + ": not a regular file but a directory");
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw KioskListError("kiosk list " + path + ": not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw KioskListError("kiosk list " + path + ": cannot be opened");
    const fs::path folder = fs::absolute(path).parent_path();
    return ParseKioskList(*in.rdbuf(), folder.string(), "kiosk list " + path);
}

std::vector<Kiosk> ParseKioskList(std::streambuf& in, const std::string& folder,
                                  const std::string& listName) {
    std::vector<Kiosk> kiosks;
    std::string raw;
    bool tooLong = false;
    for (int number = 1; ReadLine(in, raw, tooLong); ++number) {
        const auto where = [&] { return listName + ", line " + std::to_string(number) + ": "; };
        if (tooLong)
            throw KioskListError(where() + "longer than " + std::to_string(kMaxLineBytes) +
                                 " bytes");
        std::string_view line = raw;
        // Editors that save UTF-8 with a byte-order mark: it is not part of the first label.
        if (number == 1 && line.starts_with(kByteOrderMark))
            line.remove_prefix(kByteOrderMark.size());
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = ascii::Trim(WithoutComment(line));
        if (line.empty())
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            throw KioskListError(where() + "needs a label, a tab and a file");
        const std::string_view label = ascii::Trim(line.substr(0, tab));
        std::string_view file = line.substr(tab + 1);
        std::string_view schema;
        if (const std::size_t second = file.find('\t'); second != std::string_view::npos) {
            schema = ascii::Trim(file.substr(second + 1));
            file = file.substr(0, second);
            // It reaches a statement: nothing but a plain name gets there. An empty last
            // column, as spreadsheets write it, names none.
            if (!schema.empty() && !IsPlainSchemaName(schema))
                throw KioskListError(where() +
                                     "the schema is not a plain name (letters, digits "
                                     "and underscores, at most 63)");
        }
        file = ascii::Trim(file);
        if (label.empty() || file.empty())
            throw KioskListError(where() + "needs a label, a tab and a file");
        // Labels go into CSV and JSON, which are UTF-8; the path may be any bytes.
        if (!text::IsUtf8(label))
            throw KioskListError(where() + "the label is not UTF-8 text");
        const fs::path path(file);
        kiosks.push_back({std::string(label), Kiosk::Source::PutFile,
                          (path.is_absolute() ? path : fs::path(folder) / path).string(),
                          std::string(schema)});
    }
    return kiosks;
}

}  // namespace kiosk
