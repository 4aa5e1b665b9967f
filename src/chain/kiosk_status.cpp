/*
 * Sorts a kiosk's failed connection into a status and a cause text, and gives statuses their
 * words. Causes are matched by phrase, with letter case ignored, and no state is kept between
 * calls. ConnectFailureStatus sees only the text it is given, so a shortage found by probing
 * counts there only if it is passed what ConnectFailureCause returned.
 */
#include "chain/kiosk_status.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>

namespace kiosk::chain {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taking each byte as unsigned char matters: tolower is undefined for the negative values a
    // plain char can hold in non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

template <std::size_t N>
bool HasAny(std::string_view cause, const std::array<std::string_view, N>& signs) {
    // Only the cause is lowered, so the signs themselves must be written in lower case to match.
    const std::string lower = Lower(cause);
    return std::any_of(signs.begin(), signs.end(), [&](std::string_view sign) {
        return lower.find(sign) != std::string::npos;
    });
}

}  // namespace

std::string_view StatusWord(KioskStatus status) {
    switch (status) {
        case KioskStatus::Computed:
            return "ok";
        case KioskStatus::NotFound:
            return "not_found";
        case KioskStatus::Failed:
            return "failed";
        case KioskStatus::TimedOut:
            return "timed_out";
    }
    // Reached only by a value outside the enumerators.
    return "failed";
}

bool IsShortOfResources(std::string_view cause) {
    // strerror's texts of EMFILE, ENFILE and ENOMEM, and the drivers' words for memory.
    static constexpr std::array<std::string_view, 4> kSigns = {
        "too many open files", "file table overflow", "cannot allocate memory", "out of memory"};
    return HasAny(cause, kSigns);
}

bool OutOfDescriptors() {
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe >= 0) {
        ::close(probe);
        return false;
    }
    // errno is still the one open set: nothing runs between the failed call and this line.
    return errno == EMFILE || errno == ENFILE;
}

std::string ConnectFailureCause(std::string cause) {
    // In English whatever the locale, as the other causes of the record are the drivers'.
    constexpr std::string_view kNoDescriptors = "Too many open files";
    // The probe is skipped when the text already tells of a shortage, of memory as well as of
    // descriptors.
    if (IsShortOfResources(cause) || !OutOfDescriptors())
        return cause;
    // "no such file" becomes "no such file; Too many open files"; an empty cause gets no leading
    // separator.
    return cause.empty() ? std::string(kNoDescriptors) : cause + "; " + std::string(kNoDescriptors);
}

KioskStatus ConnectFailureStatus(std::string_view cause, bool timedOut) {
    if (timedOut)
        return KioskStatus::TimedOut;
    if (IsShortOfResources(cause))
        return KioskStatus::Failed;
    return KioskStatus::NotFound;
}

}  // namespace kiosk::chain
