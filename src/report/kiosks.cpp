#include "report/kiosks.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "data/ascii.h"

namespace kiosk::report {

namespace {

namespace fs = std::filesystem;

std::string_view WithoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

std::string ReadList(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error))
        throw KioskListError("kiosk list " + path + ": not a regular file but a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw KioskListError("kiosk list " + path + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw KioskListError("kiosk list " + path + ": cannot be read");
    return text.str();
}

}  // namespace

std::vector<Kiosk> ParseKioskList(const std::string& text, const std::string& folder,
                                  const std::string& listName) {
    std::vector<Kiosk> kiosks;
    std::istringstream lines(text);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        std::string_view line = raw;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = ascii::Trim(WithoutComment(line));
        if (line.empty())
            continue;
        const auto where = [&] { return listName + ", line " + std::to_string(number) + ": "; };
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            throw KioskListError(where() + "needs a label, a tab and a file");
        const std::string_view label = ascii::Trim(line.substr(0, tab));
        const std::string_view file = ascii::Trim(line.substr(tab + 1));
        if (label.empty() || file.empty())
            throw KioskListError(where() + "needs a label, a tab and a file");
        const fs::path path(file);
        kiosks.push_back({std::string(label), Kiosk::Source::PutFile,
                          (path.is_absolute() ? path : fs::path(folder) / path).string()});
    }
    return kiosks;
}

std::vector<Kiosk> ResolveKiosks(const std::vector<KioskSource>& sources) {
    if (sources.empty())
        return {Kiosk{}};
    std::vector<Kiosk> kiosks;
    bool fromList = false;
    int connections = 0;
    for (const KioskSource& source : sources) {
        switch (source.kind) {
            case KioskSource::Kind::PutFile:
                kiosks.push_back({source.value, Kiosk::Source::PutFile, source.value});
                break;
            case KioskSource::Kind::ConnectionString:
                kiosks.push_back({"connection " + std::to_string(++connections),
                                  Kiosk::Source::ConnectionString, source.value});
                break;
            case KioskSource::Kind::KioskList: {
                fromList = true;
                const fs::path folder = fs::absolute(source.value).parent_path();
                for (Kiosk& k : ParseKioskList(ReadList(source.value), folder.string(),
                                               "kiosk list " + source.value))
                    kiosks.push_back(std::move(k));
                break;
            }
        }
    }
    if (kiosks.size() == 1 && !fromList) {
        kiosks.front().label.reset();
        return kiosks;
    }
    std::set<std::string> seen;
    for (const Kiosk& k : kiosks) {
        if (!seen.insert(*k.label).second)
            throw KioskListError("two kiosks are labelled '" + *k.label + "'");
    }
    if (kiosks.empty())
        throw KioskListError("the kiosk list names no kiosk");
    return kiosks;
}

}  // namespace kiosk::report
