// The whole program run in-process against real SQLite files: start-up, its failures, the
// Stalled state and the end of the run.

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include "message_recorder.h"
#include "support/silent_server.h"
#include "test_support.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/application.h"

using kiosk::Form1;
using kiosk::Form2;
using kiosk::test::Folder;
using kiosk::test::MakeSqliteDatabase;
using kiosk::test::MessageRecorder;

namespace {

// Watches one run of the program: whether the main window was ever shown, what was on
// screen when a message came, the order in which the windows went, and a per-tick action.
class StartupProbe : public QObject {
  public:
    explicit StartupProbe(std::function<void(StartupProbe&)> onTick) : onTick_(std::move(onTick)) {
        qApp->installEventFilter(this);
        connect(&poll_, &QTimer::timeout, this, [this] { Tick(); });
        poll_.start(5);
    }
    ~StartupProbe() override { qApp->removeEventFilter(this); }

    // Runs the program with the probe watching; gives up after a while rather than hang.
    int Run() {
        const int code = kiosk::ProgramEntry();
        poll_.stop();
        return code;
    }

    void Track() {
        if (Form1 != nullptr && !form1Tracked_) {
            form1Tracked_ = true;
            connect(Form1, &QObject::destroyed, this, [this] { destroyed << "Form1"; });
        }
        if (Form2 != nullptr && !form2Tracked_) {
            form2Tracked_ = true;
            connect(Form2, &QObject::destroyed, this, [this] { destroyed << "Form2"; });
        }
    }

    bool mainShown = false;
    // The wait window was painted before the start-up handler created the main window.
    bool waitWindowPaintedFirst = false;
    bool timedOut = false;
    int ticks = 0;
    QStringList destroyed;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<kiosk::TForm1*>(watched) != nullptr) {
            mainShown = true;
        }
        if (event->type() == QEvent::Paint && qobject_cast<kiosk::TForm2*>(watched) != nullptr &&
            kiosk::Form1 == nullptr) {
            waitWindowPaintedFirst = true;
        }
        return false;
    }

  private:
    void Tick() {
        Track();
        if (++ticks > 2000 && kiosk::Application != nullptr) {
            timedOut = true;
            kiosk::Application->Terminate();
            return;
        }
        onTick_(*this);
    }

    std::function<void(StartupProbe&)> onTick_;
    QTimer poll_;
    bool form1Tracked_ = false;
    bool form2Tracked_ = false;
};

// What was on screen while a message was up.
struct Scene {
    bool form2Visible = false;
    QString waitText;
    bool timerActive = true;
    bool form1Exists = false;
    bool form1Visible = false;
};

Scene Look() {
    Scene scene;
    if (Form2 != nullptr) {
        scene.form2Visible = Form2->isVisible();
        scene.waitText = Form2->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        scene.timerActive = Form2->Timer().isActive();
    }
    scene.form1Exists = Form1 != nullptr;
    scene.form1Visible = Form1 != nullptr && Form1->isVisible();
    return scene;
}

// Sends standard error to a file for as long as it lives, so a test can read what was written.
class StderrCapture {
  public:
    StderrCapture() : file_(QDir::tempPath() + "/kiosk-stderr-XXXXXX") {
        file_.open();
        saved_ = ::dup(STDERR_FILENO);
        ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StderrCapture() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QByteArray Text() const {
        QFile in(file_.fileName());
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }

  private:
    QTemporaryFile file_;
    int saved_ = -1;
};

const std::string kWithoutTab1Sql = kiosk::testing::CreateTable(kiosk::schema::kPapers) + R"sql(
INSERT INTO tab2 VALUES (1, 'Правда', 4.0, 2.5, 0.5);
)sql";

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { startDir_ = QDir::currentPath(); }
    void cleanup() {
        QDir::setCurrent(startDir_);
        QVERIFY(Form1 == nullptr);
        QVERIFY(Form2 == nullptr);
        QVERIFY(kiosk::Application == nullptr);
    }

    // No database reached: the one message over the wait window, then the end of the run.
    void databaseNotFound_data() {
        QTest::addColumn<bool>("writePut");
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<QByteArray>("cause");   // on standard error by the time the message shows
        QTest::addColumn<QByteArray>("folder");  // run in this folder of the database's
        QTest::newRow("Put.txt missing")
            << false << QByteArray() << QByteArray("/Put.txt: no such file") << QByteArray();
        QTest::newRow("no such database file")
            << true << QByteArray("Driver=SQLite3;Database=%1/absent.db;NoCreat=1;PWD=hunter22")
            << QByteArray("/Put.txt failed: [HY000] ") << QByteArray();
        QTest::newRow("no such driver")
            << true << QByteArray("Driver=NoSuchDriver;Database=x")
            << QByteArray("/Put.txt failed: [01000] [unixODBC][Driver Manager]Can't open lib")
            << QByteArray();
        QTest::newRow("empty first line")
            << true << QByteArray() << QByteArray("/Put.txt: the first line is empty")
            << QByteArray();
        // A folder name must not clear the terminal or turn the line around.
        QTest::newRow("controls in the folder's name")
            << false << QByteArray() << QByteArray("/a\\x1b[2J\\u202eb/Put.txt: no such file")
            << QByteArray(
                   "a\x1b[2J\xe2\x80\xae"
                   "b");
    }
    void databaseNotFound() {
        QFETCH(bool, writePut);
        QFETCH(QByteArray, firstLine);
        QFETCH(QByteArray, cause);
        QFETCH(QByteArray, folder);
        const StderrCapture stderrCapture;
        QString error;
        const auto database = MakeSqliteDatabase(kiosk::testing::kWorkedExample, error);
        QVERIFY2(database, qPrintable(error));
        const QByteArray line = firstLine.replace("%1", Folder(*database).toUtf8());
        if (writePut) {
            QVERIFY(database->WritePutTxt(line.toStdString()));
        }
        QVERIFY(QDir::setCurrent(Folder(*database)));
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkdir(QString::fromUtf8(folder)));
            QVERIFY(QDir::setCurrent(QString::fromUtf8(folder)));
        }

        QList<Scene> scenes;
        StartupProbe probe([](StartupProbe&) {});
        QByteArray stderrAtMessage;
        MessageRecorder recorder([&](const kiosk::MessageBoxRequest&) {
            scenes << Look();
            stderrAtMessage = stderrCapture.Text();
            probe.Track();
        });
        QCOMPARE(probe.Run(), 0);
        QVERIFY2(stderrAtMessage.contains(Folder(*database).toUtf8() + cause),
                 stderrAtMessage.constData());
        QVERIFY(!stderrAtMessage.contains("hunter22"));
        QVERIFY2(!stderrAtMessage.contains('\x1b') && !stderrAtMessage.contains("\xe2\x80\xae"),
                 stderrAtMessage.constData());

        QVERIFY(!probe.timedOut);
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, QString("База не найдена!"));
        QCOMPARE(recorder.messages[0].icon, QMessageBox::NoIcon);
        QCOMPARE(recorder.messages[0].caption, kiosk::ApplicationTitle());
        QVERIFY(scenes[0].form2Visible);
        QCOMPARE(scenes[0].waitText, QString("Подключение Базы данных, пожалуйста ждите..."));
        QVERIFY(!scenes[0].timerActive);
        QVERIFY(scenes[0].form1Exists);
        QVERIFY(!scenes[0].form1Visible);
        QVERIFY(!probe.mainShown);
        QVERIFY(probe.waitWindowPaintedFirst);
        QCOMPARE(probe.destroyed, QStringList({"Form1", "Form2"}));
        // NoCreat: a wrong path leaves no empty database behind.
        QVERIFY(!QFile::exists(Folder(*database) + "/absent.db"));
    }

    // A data set that does not open: its error is shown, the wait window stays (Stalled) and
    // nothing retries until the application is asked to close.
    void missingTableStalls() {
        QString error;
        const auto database = MakeSqliteDatabase(kWithoutTab1Sql, error);
        QVERIFY2(database, qPrintable(error));
        QVERIFY(database->WritePutTxt(database->ConnectionString()));
        QVERIFY(QDir::setCurrent(Folder(*database)));

        QList<Scene> scenes;
        MessageRecorder recorder([&](const kiosk::MessageBoxRequest&) { scenes << Look(); });
        int ticksAfterError = 0;
        Scene stalled;
        StartupProbe probe([&](StartupProbe&) {
            if (recorder.messages.isEmpty() || ++ticksAfterError < 20) {
                return;
            }
            if (ticksAfterError == 20) {
                stalled = Look();
                // A close request addressed to the application closes its main form.
                kiosk::Application->MainForm()->close();
            }
        });
        QCOMPARE(probe.Run(), 0);

        QVERIFY(!probe.timedOut);
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(recorder.messages[0].caption, kiosk::ApplicationTitle());
        QCOMPARE(recorder.messages[0].text, QString("[SQLite]no such table: tab1 (1)"));
        QVERIFY(scenes[0].form2Visible);
        QVERIFY(stalled.form2Visible);
        QCOMPARE(stalled.waitText, QString("Подключение Базы данных, пожалуйста ждите..."));
        QVERIFY(!stalled.timerActive);
        QVERIFY(stalled.form1Exists);
        QVERIFY(!stalled.form1Visible);
        QVERIFY(!probe.mainShown);
        QCOMPARE(probe.destroyed, QStringList({"Form1", "Form2"}));
    }

    // A good database: the main window replaces the wait window; closing it ends the run.
    void goodDatabaseRunsUntilMainWindowCloses() {
        QString error;
        const auto database = MakeSqliteDatabase(kiosk::testing::kWorkedExample, error);
        QVERIFY2(database, qPrintable(error));
        QVERIFY(database->WritePutTxt(database->ConnectionString()));
        QVERIFY(QDir::setCurrent(Folder(*database)));

        MessageRecorder recorder;
        Scene running;
        bool closed = false;
        StartupProbe probe([&](StartupProbe&) {
            if (closed || Form1 == nullptr || !Form1->isVisible()) {
                return;
            }
            running = Look();
            closed = true;
            Form1->close();
        });
        QCOMPARE(probe.Run(), 0);

        QVERIFY(!probe.timedOut);
        QVERIFY(recorder.messages.isEmpty());
        QVERIFY(probe.mainShown);
        QVERIFY(probe.waitWindowPaintedFirst);
        QVERIFY(running.form1Visible);
        QVERIFY(!running.form2Visible);
        QVERIFY(!running.timerActive);
        QCOMPARE(probe.destroyed, QStringList({"Form1", "Form2"}));
    }

    // A server that takes the connection and never answers holds connecting up to the login
    // time-out (15 s): the wait window keeps handling events meanwhile, and closing it ends the
    // run at once, without the message. The probe gives up after about 10 s.
    void closingWhileConnectingEndsTheRun() {
        const kiosk::testing::SilentServer server;
        QString error;
        const auto database = MakeSqliteDatabase(kiosk::testing::kWorkedExample, error);
        QVERIFY2(database, qPrintable(error));
        QVERIFY(database->WritePutTxt(
            "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=" + std::to_string(server.Port()) +
            ";Database=k;Uid=u;Pwd=hunter22"));
        QVERIFY(QDir::setCurrent(Folder(*database)));

        MessageRecorder recorder;
        int ticksConnecting = 0;
        Scene waiting;
        StartupProbe probe([&](StartupProbe&) {
            // Form1 is made just before connecting begins.
            if (Form1 == nullptr || Form2 == nullptr || ++ticksConnecting != 20) {
                return;
            }
            waiting = Look();
            Form2->close();
        });
        QCOMPARE(probe.Run(), 0);

        QVERIFY(ticksConnecting >= 20);
        QVERIFY(!probe.timedOut);
        QVERIFY(recorder.messages.isEmpty());
        QVERIFY(waiting.form2Visible);
        QCOMPARE(waiting.waitText, QString("Подключение Базы данных, пожалуйста ждите..."));
        QVERIFY(!waiting.form1Visible);
        QVERIFY(!probe.mainShown);
        QCOMPARE(probe.destroyed, QStringList({"Form1", "Form2"}));
    }

  private:
    QString startDir_;
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
