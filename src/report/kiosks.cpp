/*
 * Flattens the sources from the command line into one ordered list of kiosks, then checks the
 * labels in a second pass. Lists are expanded where they stand, so labels can be compared only
 * once every source is read.
 */
#include "report/kiosks.h"

#include <set>

#include "text/text.h"

namespace kiosk::report {

std::vector<Kiosk> ResolveKiosks(const std::vector<KioskSource>& sources) {
    if (sources.empty())
        return {Kiosk{}};
    std::vector<Kiosk> kiosks;
    bool fromList = false;
    int connections = 0;
    for (const KioskSource& source : sources) {
        switch (source.kind) {
            case KioskSource::Kind::PutFile:
                kiosks.push_back({source.value, Kiosk::Source::PutFile, source.value, {}});
                break;
            case KioskSource::Kind::ConnectionString:
                // The number counts connection strings alone: --put a --connect b yields
                // "connection 1" for b.
                kiosks.push_back({"connection " + std::to_string(++connections),
                                  Kiosk::Source::ConnectionString, source.value, {}});
                break;
            case KioskSource::Kind::KioskList:
                fromList = true;
                for (Kiosk& k : ReadKioskList(source.value))
                    kiosks.push_back(std::move(k));
                break;
        }
    }
    // Dropping the label before the checks lets a lone --put file have a path that is not UTF-8.
    if (kiosks.size() == 1 && !fromList) {
        kiosks.front().label.reset();
        return kiosks;
    }
    std::set<std::string> seen;
    for (const Kiosk& k : kiosks) {
        if (!text::IsUtf8(*k.label))
            throw KioskListError("--put " + *k.label +
                                 ": a label must be UTF-8 text; give the file one in a kiosk list");
        // insert reports false for a label already seen, so the same --put path given twice is
        // refused.
        if (!seen.insert(*k.label).second)
            throw KioskListError("two kiosks are labelled '" + *k.label + "'");
    }
    if (kiosks.empty())
        throw KioskListError("the kiosk list names no kiosk");
    return kiosks;
}

}  // namespace kiosk::report
