// CreateForm when the application cannot take the form it made: the form goes and the
// reference stays empty. Refuses one allocation through a replaced operator new, so it is an
// executable of its own.

#include <QtTest>
#include <new>

#include "support/refused_allocation.h"
#include "ui/application.h"

namespace {

int gAlive = 0;

// A form whose construction ends by refusing the next allocation: the application's own,
// when it adopts the form.
class RefusedForm : public QWidget {
  public:
    RefusedForm() {
        ++gAlive;
        kiosk::testing::RefuseAllocationAfter(0);
    }
    ~RefusedForm() override { --gAlive; }
};

}  // namespace

class CreateFormTest : public QObject {
    Q_OBJECT

  private slots:
    void referenceStaysEmptyWhenAdoptionFails() {
        kiosk::TApplication application;
        RefusedForm* reference = reinterpret_cast<RefusedForm*>(&application);  // not null
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, application.CreateForm(reference));
        kiosk::testing::EndRefusal();
        QCOMPARE(reference, nullptr);
        QCOMPARE(gAlive, 0);
        QCOMPARE(application.MainForm(), nullptr);
    }
};

QTEST_MAIN(CreateFormTest)
#include "tst_create_form.moc"
