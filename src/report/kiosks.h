#pragma once

// The kiosks of one run: where each one's database is, and the label it is reported under.

#include <vector>

#include "data/kiosk_list.h"
#include "report/options.h"

namespace kiosk::report {

using kiosk::Kiosk;
using kiosk::KioskListError;
using kiosk::ParseKioskList;

// The kiosks in the order given, kiosk lists read in place. Labels: the list's; a --put file's
// path as given; "connection N" for the N-th --connect. A single kiosk not from a list gets
// none. Labels must differ. Throws KioskListError.
std::vector<Kiosk> ResolveKiosks(const std::vector<KioskSource>& sources);

}  // namespace kiosk::report
