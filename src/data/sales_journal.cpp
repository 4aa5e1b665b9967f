#include "data/sales_journal.h"

#include "data/connection.h"

namespace kiosk::journal {

namespace {
[[noreturn]] void NotYet() {
    throw std::logic_error("sales journal: not implemented yet");
}
}  // namespace

SalesJournal::SalesJournal(Connection& connection, std::string logTable)
    : connection_(connection), table_(std::move(logTable)) {}

bool SalesJournal::LogExists() {
    NotYet();
}
void SalesJournal::CreateLog() {
    NotYet();
}
std::vector<JournalPaper> SalesJournal::Papers() {
    NotYet();
}
std::int32_t SalesJournal::AddPaper(const JournalPaper&) {
    NotYet();
}
void SalesJournal::UpdatePaper(const JournalPaper&) {
    NotYet();
}
JournalDay SalesJournal::ReadDay(const std::string&) {
    NotYet();
}
void SalesJournal::SaveDay(const JournalDay&, const JournalDay&, bool) {
    NotYet();
}
std::vector<ImportProblem> SalesJournal::CheckExisting(const ParsedImport&, bool) {
    NotYet();
}
std::size_t SalesJournal::Import(const ParsedImport&, bool) {
    NotYet();
}

}  // namespace kiosk::journal
