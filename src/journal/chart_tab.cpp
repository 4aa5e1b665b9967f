/*
 * Fills a list of newspapers and shows the chosen one's history in the chart. Load only records
 * the order day and marks the data stale; Read runs at once when the tab is visible, otherwise
 * from showEvent. Read hands the background job a copy of the day, and the job returns a second
 * step that replaces panels_ and refills the list. Places in the list and in panels_ correspond
 * one to one, which ShowPaper relies on.
 */
#include "journal/chart_tab.h"

#include <QShowEvent>
#include <QSignalBlocker>
#include <map>

#include "data/papers_data_set.h"
#include "data/sales_journal.h"
#include "data/sales_log.h"
#include "demand/sales_day.h"
#include "journal/background.h"
#include "journal/order_sheet.h"
#include "journal/order_sheet_document.h"
#include "journal/prompts.h"
#include "odbc/connection.h"
#include "ui_chart_tab.h"

namespace kiosk::journal {

namespace {

// Each newspaper's days as the log holds them, with the sheet's order for the day after.
std::vector<charts::HistoryPanel> ReadPanels(Connection& connection, demand::CalendarDay orderDay) {
    PapersDataSet papersSet(connection, PapersOrder::ById);
    const std::vector<demand::LogRow> rows =
        OpenSalesLog(connection, papersSet.R2, std::string(kSalesLogTable));
    const std::vector<values::JournalPaper> papers = kiosk::data::SalesJournal(connection).Papers();
    const OrderSheet sheet = ReadOrderSheet(connection, std::string(kSalesLogTable), orderDay);
    std::map<std::int64_t, std::vector<charts::HistoryDay>> days;
    for (const demand::LogRow& row : rows) {
        // An incomplete row is left out rather than counted as zero copies, and so is one whose
        // day cannot be read.
        if (!row.day || !row.id || !row.delivered || !row.sold)
            continue;
        if (const auto day = demand::DayNumber(*row.day))
            days[*row.id].push_back({*day, *row.delivered, *row.sold});
    }
    std::map<std::int64_t, std::int64_t> orders;
    for (const SheetLine& line : sheet.lines)
        if (line.id && line.order)
            orders[*line.id] = line.order->log.order.volume;
    std::vector<charts::HistoryPanel> panels;
    for (const values::JournalPaper& paper : papers) {
        charts::HistoryPanel& panel = panels.emplace_back();
        panel.paper = {paper.id, paper.name};
        // A newspaper without usable rows still gets a panel, with no days, so that it stays in
        // the list.
        panel.days = std::move(days[paper.id]);
        std::sort(panel.days.begin(), panel.days.end(),
                  [](const auto& a, const auto& b) { return a.day < b.day; });
        if (const auto it = orders.find(paper.id); it != orders.end()) {
            panel.order = it->second;
            // The order's day goes through the same DayNumber as the log's days, so both lie on
            // one scale. A newspaper without an order leaves both fields unset.
            panel.orderDay = demand::DayNumber(demand::IsoText(orderDay));
        }
    }
    return panels;
}

}  // namespace

ChartTab::ChartTab(Background& background, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ChartTab>()), background_(background) {
    ui_->setupUi(this);
    connect(ui_->chartPaper, &QComboBox::currentIndexChanged, this,
            [this](int index) { Guarded(this, [&] { ShowPaper(index); }); });
}

ChartTab::~ChartTab() = default;

void ChartTab::Load(const QDate& orderDay) {
    orderDay_ = orderDay;
    stale_ = true;
    if (isVisible())
        Read();
}

void ChartTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_)
        Guarded(this, [&] { Read(); });
}

void ChartTab::Read() {
    // Cleared before the job starts, so that a Load made after this marks the data stale again.
    stale_ = false;
    const demand::CalendarDay day = FromQDate(orderDay_);
    background_.Run(
        tr("Читаю журнал для графика…"), true,
        [this, day](Connection& connection, const CancelFlag&) -> Background::Then {
            auto panels = ReadPanels(connection, day);
            return [this, panels = std::move(panels)] {
                const int shown = ui_->chartPaper->currentIndex();
                panels_ = panels;
                // Clearing and refilling the list would emit currentIndexChanged and call
                // ShowPaper halfway through; with the signals held back it runs just once, below.
                const QSignalBlocker blocker(ui_->chartPaper);
                ui_->chartPaper->clear();
                for (const charts::HistoryPanel& panel : panels_)
                    ui_->chartPaper->addItem(QString::fromStdString(panel.paper.name.value_or("")));
                // The choice is kept by its place in the list. Nothing chosen (-1) or a place past
                // the end becomes 0, and with no newspapers at all ShowPaper(0) draws an empty
                // panel.
                const int index = shown >= 0 && shown < ui_->chartPaper->count() ? shown : 0;
                ui_->chartPaper->setCurrentIndex(index);
                ShowPaper(index);
            };
        });
}

void ChartTab::ShowPaper(int index) {
    if (index >= 0 && index < static_cast<int>(panels_.size()))
        ui_->chartView->SetPanel(panels_[static_cast<std::size_t>(index)]);
    else
        ui_->chartView->SetPanel({});
}

}  // namespace kiosk::journal
