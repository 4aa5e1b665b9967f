// The optimisation against the literal matrix algorithm on tables the fuzzer shapes: same
// choice, or the same error, always.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "optimisation/literal_purchase.h"
#include "optimisation/optimal_purchase.h"

namespace {

// Deals out the fuzzer's input byte by byte. Past the end every read gives 0, so a row begun near
// the end is still filled in completely.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int32_t Int32() {
        // The first byte ends up highest: 00 00 01 02 gives 258. Unsigned, so the shifts cannot
        // overflow.
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | Byte();
        return static_cast<std::int32_t>(v);
    }
    bool Done() const { return pos_ >= size_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_, pos_ = 0;
};

// Small values tie and give .5 elements; the edges make a - b wrap and leave the range.
std::int32_t Volume(Bytes& in) {
    const std::uint8_t b = in.Byte();
    // The top two bits pick the kind of value, the low bits the value itself.
    switch (b >> 6) {
        case 0:
            // -3 to 12, so repeated volumes are frequent.
            return static_cast<std::int32_t>(b & 15) - 3;
        case 1:
            return static_cast<std::int32_t>(b & 63) * 97;
        case 2: {
            static constexpr std::int32_t kEdges[] = {INT32_MIN, INT32_MIN + 1, -1000000000, -1, 0,
                                                      1,         1000000000,    INT32_MAX};
            return kEdges[b & 7];
        }
        default:
            // Takes four more bytes, so any 32-bit value can occur.
            return in.Int32();
    }
}

double Price(Bytes& in) {
    const std::uint8_t b = in.Byte();
    static constexpr double kPool[] = {0,   0.1,  0.5,  0.6,  1.5, 2.5,  3,    4,
                                       0.3, -1.5, 0.25, 1e-3, 1e9, 1e10, 1e18, 2147483647.5};
    // A second byte, read as signed, gives tenths from -12.8 to 12.7: 0xFB is -5, hence -0.5.
    if (b & 0x80)
        return static_cast<double>(static_cast<std::int8_t>(in.Byte())) / 10.0;
    return kPool[b & 15];
}

// Turns either result of f into text, so that a choice and an error compare alike. An exception
// not derived from std::exception passes through.
std::string Outcome(kiosk::PurchaseChoice (*f)(std::span<const kiosk::DemandRow>,
                                               std::span<const std::int32_t>,
                                               const kiosk::NewspaperRow&),
                    const std::vector<kiosk::DemandRow>& rows,
                    const std::vector<std::int32_t>& query, const kiosk::NewspaperRow& paper) {
    try {
        const kiosk::PurchaseChoice c = f(rows, query, paper);
        return std::to_string(c.BestTotal) + "/" + std::to_string(c.ChosenRow);
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    kiosk::NewspaperRow paper;
    paper.Id = static_cast<std::int32_t>(in.Byte() % 3);  // 0, 1 or 2
    paper.Chena_prod = Price(in);
    paper.Chena_zak = Price(in);
    paper.Chena_vozv = Price(in);
    const bool ownQuery = in.Byte() & 1;
    std::vector<kiosk::DemandRow> rows;
    std::vector<std::int32_t> query;
    // Each round takes at least one byte, so the loop ends; input left after 48 rows is ignored.
    while (!in.Done() && rows.size() < 48) {
        kiosk::DemandRow row;
        row.ID = static_cast<std::int32_t>(rows.size() + 1);
        row.Obiom = Volume(in);
        row.Chisl_pravda = static_cast<std::int8_t>(in.Byte());
        // One byte selects the width, then four bytes or one follow.
        row.Chisl_spid = (in.Byte() & 1) ? in.Int32() : static_cast<std::int8_t>(in.Byte());
        rows.push_back(row);
        // Without its own volumes the query repeats the table's, row for row.
        query.push_back(ownQuery ? Volume(in) : row.Obiom);
    }
    const std::string expected = Outcome(&kiosk::literal::OptimalPurchase, rows, query, paper);
    const std::string actual = Outcome(&kiosk::OptimalPurchase, rows, query, paper);
    // An abort is what libFuzzer records as a failing input.
    if (expected != actual)
        std::abort();
    return 0;
}
