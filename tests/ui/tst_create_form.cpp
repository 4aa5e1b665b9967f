// CreateForm when the application cannot take the form it made: the form goes and the
// reference stays empty. Refuses one allocation through a replaced operator new, so it is an
// executable of its own.

#include <QtTest>
#include <atomic>
#include <cstdlib>
#include <new>

#include "ui/application.h"

namespace {

// Set: the next allocation is refused.
std::atomic<bool> gRefuseNext{false};

}  // namespace

// GCC cannot see that these two replacements pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (gRefuseNext.exchange(false)) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

int gAlive = 0;

// A form whose construction ends by refusing the next allocation: the application's own,
// when it adopts the form.
class RefusedForm : public QWidget {
  public:
    RefusedForm() {
        ++gAlive;
        gRefuseNext = true;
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
        gRefuseNext = false;
        QCOMPARE(reference, nullptr);
        QCOMPARE(gAlive, 0);
        QCOMPARE(application.MainForm(), nullptr);
    }
};

QTEST_MAIN(CreateFormTest)
#include "tst_create_form.moc"
