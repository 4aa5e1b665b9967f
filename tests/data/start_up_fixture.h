#pragma once

// The start-up's tests: each runs in a directory of its own as the current directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/connect_database.h"
#include "engine_fixture.h"

namespace kiosk {

namespace fs = std::filesystem;

inline const std::vector<std::string> kNotFound{std::string(kDatabaseNotFound)};

// Runs each test in a directory of its own as the current directory.
class ConnectDatabaseTest : public EngineTest {
  protected:
    void SetUp() override {
        saved_ = fs::current_path();
        std::string dir = (fs::temp_directory_path() / "kiosk-start-XXXXXX").string();
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        dir_ = dir;
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(saved_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void WritePut(std::string_view bytes) {
        std::ofstream(dir_ / "Put.txt", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    bool Connect() {
        return ConnectDatabase(
            Form(), [this](const std::string& text) { messages_.push_back(text); },
            [this](const std::string& cause) {
                // The cause comes first, so that a window can show it as its message appears.
                EXPECT_TRUE(messages_.empty());
                causes_.push_back(cause);
            });
    }
    std::string PutPath() const { return (dir_ / "Put.txt").string(); }
    std::vector<std::string> messages_;
    std::vector<std::string> causes_;
    fs::path dir_;

  private:
    fs::path saved_;
};

}  // namespace kiosk
