#pragma once

// The headers under data/internal/ belong to the data layer alone; the layers above use only
// the data layer's own headers.
#ifndef KIOSK_DATA_INTERNAL
#error "data/internal/ is private to the data layer"
#endif
