#pragma once

// The headers under odbc/internal/ are the plumbing's own, shared only with the kiosk's tables
// (src/data), which run statements through them; the programs above never see a handle.
#ifndef KIOSK_ODBC_INTERNAL
#error "odbc/internal/ is private to the ODBC plumbing and the kiosk's tables"
#endif
