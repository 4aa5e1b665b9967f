/*
 * Copies a live SQLite database by having the engine write it to a temporary file, which then
 * takes the target's name. The target is left alone until the copy is complete, so a failure keeps
 * an earlier backup whole.
 */
#include "data/backup.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "odbc/connection.h"
#include "odbc/internal/odbc.h"
#include "odbc/internal/parameters.h"

namespace kiosk {

namespace {

// A name beside the target that nothing holds yet: VACUUM INTO makes its file and never
// writes over one.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    std::random_device random;
    for (;;) {
        std::filesystem::path candidate = target;
        // Same directory, hence normally the same file system, which rename needs to replace the
        // target in one step.
        candidate += ".part-" + std::to_string(random());
        if (!std::filesystem::exists(candidate))
            return candidate;
    }
}

}  // namespace

void BackUpDatabase(Connection& connection, const std::string& file) {
    if (!connection.Connected())
        connection.SetConnected(true);
    const odbc::DatabaseConnection& dbc = connection.OdbcConnection();
    if (dbc.GetEngine() != odbc::Engine::SQLite)
        throw BackupNotSupported("only an SQLite database is copied here");
    const std::filesystem::path target = std::filesystem::absolute(file);
    const std::filesystem::path temporary = TemporaryBeside(target);
    try {
        // The path is bound as a parameter, so quotes in it need no escaping.
        ParameterBatch vacuum(dbc, "vacuum into ?", {ParameterType::Text}, 1, true,
                              connection.GetTimeOuts().commandSeconds);
        vacuum.SetText(0, 0, temporary.string());
        vacuum.Execute(1);
        std::filesystem::rename(temporary, target);
    } catch (...) {
        // Removal reports into a code instead of throwing, so the first error is the one passed
        // on.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

}  // namespace kiosk
