#pragma once

// Which database the journal opens: an SQLite file, or a connection string typed whole.

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class OpenDatabaseDialog;
}

namespace kiosk::journal {

class OpenDatabaseDialog : public QDialog {
    Q_OBJECT

  public:
    explicit OpenDatabaseDialog(QWidget* parent = nullptr);
    ~OpenDatabaseDialog() override;

    // The Put.txt line of the choice; empty when nothing is given.
    std::string Line() const;
    void SetFile(const QString& path);
    void SetLine(const QString& line);

  private:
    void Browse();
    std::unique_ptr<Ui::OpenDatabaseDialog> ui_;
};

}  // namespace kiosk::journal
