// Imports a CSV file into the log of the database that Put.txt names, and once the import has
// sent its first rows (inside its transaction) says so on stdout and waits to be killed.
//     journal_import_helper PUT_TXT CSV_FILE

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "odbc/connection.h"
#include "odbc/first_line.h"
#include "data/sales_journal.h"

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    try {
        kiosk::Connection connection("helper");
        connection.SetConnectionString(kiosk::config::ReadFirstLineBytes(argv[1]));
        std::ifstream file(argv[2], std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        kiosk::data::SalesJournal journal(connection);
        const kiosk::import::ParsedImport parsed =
            kiosk::import::ParseSalesCsv(bytes.str(), journal.Papers());
        journal.Import(parsed, false, [](std::size_t sent) {
            std::cout << "sent " << sent << std::endl;
            sleep(30);  // the test kills it well before
        });
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
