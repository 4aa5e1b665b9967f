// The error display, ShowMessage, the title rule and the handler guard.

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "message_recorder.h"
#include "ui/application.h"
#include "ui/messages.h"

using kiosk::MessageBoxRequest;
using kiosk::test::MessageRecorder;

// Checks the message path from its pure text rules up to the guard around handlers. Title and
// full-stop rules are tested as plain functions, then the box built from a request, then the real
// modal hook, and last RunHandler and ConnectHandler, which turn exceptions into messages. Most
// tests put a MessageRecorder in place first, so that messages are collected and no modal box
// blocks the run. The recorder must therefore exist before the call under test.
class MessagesTest : public QObject {
    Q_OBJECT

  private slots:
    // The directory is dropped, the file name is cut at its first dot, and the characters after
    // the first are lowered. For "/opt/KIOSK.EXE" this gives "KIOSK.EXE", then "KIOSK", then
    // "Kiosk".
    void titleFromExecutable_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/kiosk"
                               << "kiosk";
        QTest::newRow("extension cut") << "/opt/KIOSK.EXE"
                                       << "Kiosk";
        QTest::newRow("first dot cuts") << "/opt/My.App.exe"
                                        << "My";
        QTest::newRow("first kept, rest lowered") << "kIOSK"
                                                  << "kiosk";
        QTest::newRow("Cyrillic lowered") << "/x/ЗАДАЧА.exe"
                                          << "Задача";
        // The directory has to go before the dot is searched for, or this path would be cut inside
        // "a.b".
        QTest::newRow("directory dots ignored") << "/a.b/c.d/Tool"
                                                << "Tool";
        QTest::newRow("one character") << "/bin/K.exe"
                                       << "K";
        // The first dot is at position 0, so nothing is left and the title is empty.
        QTest::newRow("leading dot") << "/bin/.hidden"
                                     << "";
    }
    void titleFromExecutable() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(kiosk::ApplicationTitle(path), title);
    }

    // The rows fit a comparison of the last character's code with that of the full stop, 46. A
    // higher code gets a full stop added, such as "2" (50) or "?" (63); an equal or lower one does
    // not, such as "!" (33), ")" (41) or "," (44).
    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Range check error"
                                << "Range check error.";
        QTest::newRow("Cyrillic letter") << "Ошибка"
                                         << "Ошибка.";
        QTest::newRow("digit") << "code 42"
                               << "code 42.";
        QTest::newRow("question mark is above the dot") << "what?"
                                                        << "what?.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation mark") << "Stop!"
                                          << "Stop!";
        QTest::newRow("closing bracket") << "R1: bad (x)"
                                         << "R1: bad (x)";
        QTest::newRow("trailing space") << "text "
                                        << "text ";
        QTest::newRow("comma is below the dot") << "a,"
                                                << "a,";
        // There is no last character to compare, so an empty message must stay empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(kiosk::ErrorDisplayText(message), shown);
    }

    // What the default hook puts on screen: the icon, a single OK button, caption and text.
    void defaultBoxes_data() {
        // The icon travels through the table as an int and is cast back to the enum in the test.
        QTest::addColumn<int>("icon");
        QTest::newRow("ShowMessage") << int(QMessageBox::NoIcon);
        QTest::newRow("error display") << int(QMessageBox::Critical);
    }
    void defaultBoxes() {
        QFETCH(int, icon);
        const MessageBoxRequest request{QMessageBox::Icon(icon), "kiosk", "База не найдена!"};
        // The box is only built and never run, so its properties can be read without an event loop
        // or a click.
        auto box = kiosk::MakeMessageBox(request);
        QCOMPARE(box->icon(), QMessageBox::Icon(icon));
        QCOMPARE(box->windowTitle(), QString("kiosk"));
        QCOMPARE(box->text(), QString("База не найдена!"));
        QCOMPARE(box->buttons().size(), 1);
        // standardButton returns NoButton for a custom button, so this also proves that OK is the
        // standard one.
        QCOMPARE(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        QVERIFY(box->isModal());
    }

    // The real default hook shows a modal box; OK dismisses it and the call returns.
    void defaultHookReturnsOnOk() {
        QTimer presser;
        int clicks = 0;
        // ShowMessage does not return until its box is closed, so the click has to come from a
        // timer that runs inside the box's own event loop. The timer must be started before the
        // call, or the test would hang.
        connect(&presser, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // The visibility check keeps a box that was already dismissed from being clicked
                // and counted again.
                if (box != nullptr && box->isVisible()) {
                    ++clicks;
                    box->button(QMessageBox::Ok)->click();
                }
            }
        });
        presser.start(10);
        kiosk::ShowMessage("текст");
        QCOMPARE(clicks, 1);
    }

    void showMessageHasNoIconAndTheTitle() {
        MessageRecorder recorder;
        kiosk::ShowMessage("База не найдена!");
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].icon, QMessageBox::NoIcon);
        QCOMPARE(recorder.messages[0].caption, kiosk::ApplicationTitle());
        QCOMPARE(recorder.messages[0].text, QString("База не найдена!"));
    }

    // A handler's exception stops at the guard and reaches the error display, text completed.
    void guardShowsTheError() {
        MessageRecorder recorder;
        bool after = false;
        kiosk::RunHandler([&] {
            throw std::runtime_error("R1: Ошибка записи");
            after = true;
        });
        // The throw leaves the lambda at once, and RunHandler returns normally without resuming
        // it.
        QVERIFY(!after);
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(recorder.messages[0].caption, kiosk::ApplicationTitle());
        // The exception's text ends in a letter, so the display adds the full stop.
        QCOMPARE(recorder.messages[0].text, QString("R1: Ошибка записи."));
    }

    // A thrown int carries no what() text, so only the arrival of one error message is checked and
    // not its wording.
    void guardCatchesAnything() {
        MessageRecorder recorder;
        kiosk::RunHandler([] { throw 42; });
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].icon, QMessageBox::Critical);
    }

    // A handler connected through ConnectHandler throws inside a signal delivered by the
    // event loop; the loop goes on.
    void handlersNeverThrowIntoTheEventLoop() {
        MessageRecorder recorder;
        // A local class cannot use Q_OBJECT. Connecting by member pointer works without it, since
        // Handler needs no entry in the meta-object.
        struct Receiver : QObject {
            int runs = 0;
            void Handler() {
                ++runs;
                throw std::runtime_error("boom");
            }
        } receiver;
        QTimer timer;
        // A single shot keeps the handler to one run, so exactly one message is expected.
        timer.setSingleShot(true);
        kiosk::ConnectHandler(&timer, &QTimer::timeout, &receiver, &Receiver::Handler);
        timer.start(0);
        // Runs the event loop until the handler has been called. An exception escaping from the
        // slot would pass through Qt's event loop, which does not support that.
        QTRY_COMPARE(receiver.runs, 1);
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages[0].text, QString("boom."));
    }

    // An error display that itself fails must not take the program down.
    void failingDisplayIsSwallowed() {
        // The callback throws while the first error is being displayed. One recorded message shows
        // that the display was tried once and that its own failure was not reported as a second
        // error.
        MessageRecorder recorder([](const MessageBoxRequest&) { throw std::bad_alloc(); });
        kiosk::RunHandler([] { throw std::runtime_error("x"); });
        QCOMPARE(recorder.messages.size(), 1);
    }
};

// A QApplication is needed even for the recorder tests, because the same run also builds and shows
// real message boxes.
QTEST_MAIN(MessagesTest)
#include "tst_messages.moc"
