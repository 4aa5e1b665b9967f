#include "text/secret.h"

#include <string.h>

#include <algorithm>

namespace kiosk::secret {

void Wipe(std::string& s) noexcept {
    // Within the capacity resize never allocates; explicit_bzero is not optimised away.
    s.resize(s.capacity());
    explicit_bzero(s.data(), s.size());
    s.clear();
}

void Append(std::string& s, std::string_view more) {
    if (s.size() + more.size() > s.capacity()) {
        std::string grown;
        grown.reserve(std::max(s.capacity() * 2, s.size() + more.size()));
        grown.append(s);
        Wipe(s);
        s.swap(grown);
    }
    s.append(more);
}

void Append(std::string& s, char c) {
    Append(s, std::string_view(&c, 1));
}

}  // namespace kiosk::secret
