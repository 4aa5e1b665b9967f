#pragma once

// One PDF of many kiosks' sheets, written page after page: each kiosk's sheet is laid out as a
// document of its own and painted onto the pages that follow the last kiosk's, so that no
// single document has to hold a whole chain (one that long lays out as one blank page).

#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace kiosk::journal {

class SheetsPdf {
  public:
    // An A4 PDF written to `device` as it goes.
    SheetsPdf(QIODevice& device, const QString& title);
    ~SheetsPdf();
    SheetsPdf(const SheetsPdf&) = delete;
    SheetsPdf& operator=(const SheetsPdf&) = delete;

    // Lays out one kiosk's sheet and paints its pages, numbered from 1; throws
    // std::runtime_error naming `label` when its layout comes out empty or too long to hold.
    void Add(const QString& label, const QString& html);
    // Ends the file; throws std::runtime_error when fewer pages were written than laid out.
    void Finish();
    int Pages() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes the PDF at path whole or not at all, with `fill` adding its kiosks; a failure of
// fill, of the layout or of the write keeps the old file and throws std::runtime_error.
void SaveSheetsPdf(const QString& title, const QString& path,
                   const std::function<void(SheetsPdf& pdf)>& fill);

}  // namespace kiosk::journal
