// A file written through SaveFile is either the new content whole or the old one untouched,
// with no temporary file beside it, whatever fails on the way.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "files/save_file.h"

namespace {

using kiosk::files::SaveFile;
using kiosk::files::WriteError;

// Checks what SaveFile leaves on disk after a success or a failure: the content, the permission
// bits and the folder's whole listing. Apart from the device test, each test works in a temporary
// folder of its own. The failure and refusal tests are tables of cases whose lambdas do the save
// or plant the target, run through one loop of shared assertions. FileSizeLimit provokes write
// errors by lowering a limit of the whole process, so it must live only around the save, not
// around the setup or the checks.
QByteArray Read(const QString& path) {
    QFile file(path);
    // An unopenable file yields a marker instead of an empty array, so it can't pass for an empty
    // file in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The ASSERT macros return from Write alone; a caller carries on with the failure recorded.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden entries are listed too, so a temporary file with a leading dot would be seen; sorting by
// name makes the lists comparable.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Lowers the file-size limit for as long as it lives; SIGXFSZ is ignored, as the programs do,
// so that a write past the limit fails with EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        kiosk::files::IgnoreFileSizeSignal();
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        // Only the soft limit moves. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Runs during unwinding as well, so when SaveFile throws, the limit is already back before the
    // test reads the folder.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

TEST(SaveFile, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    // 0666 with the bits of 027 cleared is 0640, the mode expected below. The umask belongs to the
    // process, so it is put back right after the save.
    const mode_t umask = ::umask(027);
    SaveFile(path, QByteArrayView("first"));
    ::umask(umask);
    EXPECT_EQ(Read(path), "first");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640U) << "a new file's mode is the umask's";

    // 0604 is a mode that common umasks don't produce, so finding it after the second save means
    // it was carried over from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    SaveFile(path, [](QIODevice& device) {
        device.write("second, ");
        device.write("in two writes");
    });
    EXPECT_EQ(Read(path), "second, in two writes");
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604U);

    // A file that holds a password is the owner's alone from the start.
    const QString put = dir.filePath("Put.txt");
    SaveFile(put, QByteArrayView("Driver=x;Pwd=y\n"),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(::stat(QFile::encodeName(put).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600U);
    // After three saves the folder holds just the two targets, so successful writes leave no
    // temporary file either.
    EXPECT_EQ(Entries(dir.path()), (QStringList{"Put.txt", "sheet.pdf"}));
}

// Each way a write can fail: an error naming the path, the old file as it was, nothing left.
TEST(SaveFile, AFailureKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // 256 KiB is four times the 64 KiB limit set in the first case.
    const QByteArray big(256 * 1024, 'x');
    struct Case {
        const char* name;
        std::function<void(const QString& path)> save;
        // Chooses the check in the loop: the writer's own exception has to reach the caller, so
        // there is no path or reason to examine.
        bool writerThrows = false;
    };
    const Case cases[] = {
        {"over the file-size limit",
         [&](const QString& path) {
             const FileSizeLimit limit(64 * 1024);
             SaveFile(path, QByteArrayView(big));
         }},
        {"over the limit in many small writes",
         [&](const QString& path) {
             const FileSizeLimit limit(64 * 1024);
             // The writer ignores what write returns, so SaveFile itself has to notice the error.
             // 1024 writes of 1024 bytes make 1 MiB, sixteen times the limit, while each single
             // write is far below it.
             SaveFile(path, [&](QIODevice& device) {
                 for (int i = 0; i < 1024; ++i)
                     device.write(big.constData(), 1024);
             });
         }},
        {"the writer gives up",
         [](const QString& path) {
             SaveFile(path, [](QIODevice& device) {
                 device.write("half of it");
                 throw std::runtime_error("drawing failed");
             });
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        Write(path, "the old sheet");
        if (c.writerThrows) {
            EXPECT_THROW(c.save(path), std::runtime_error);
        } else {
            try {
                c.save(path);
                // Reached only if the save returns normally; a WriteError jumps past it to the
                // handler.
                ADD_FAILURE() << "no error";
            } catch (const WriteError& error) {
                EXPECT_EQ(error.path(), path);
                EXPECT_FALSE(error.reason().isEmpty());
                // The reason has to describe the actual failure, not be a filler such as "Unknown
                // error".
                EXPECT_FALSE(error.reason().contains("Unknown")) << error.what();
                EXPECT_TRUE(
                    QString::fromStdString(error.what()).startsWith("cannot write " + path));
            }
        }
        EXPECT_EQ(Read(path), "the old sheet");
        EXPECT_EQ(Entries(dir.path()), QStringList{"sheet.pdf"});
    }
}

// A device is written to, never replaced by a plain file (even for root, who could rename
// over it); a full one is an error.
TEST(SaveFile, ADeviceIsWrittenInPlaceAndAFullOneIsAnError) {
    // On Linux /dev/full opens normally and fails writes with ENOSPC, so the error arises while
    // writing, not while opening.
    EXPECT_THROW(SaveFile("/dev/full", QByteArrayView("sheet")), WriteError);
    SaveFile("/dev/null", QByteArrayView("sheet"));
    for (const char* device : {"/dev/full", "/dev/null"}) {
        struct stat st {};
        ASSERT_EQ(::stat(device, &st), 0);
        // Had a temporary file been renamed over the device, stat would report a regular file
        // here.
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << device;
    }
    // Looks for leftovers named after the device plus a dot and a suffix; the devices' own names
    // have no dot and don't match.
    EXPECT_TRUE(Entries("/dev").filter(QRegularExpression("^(full|null)\\.")).isEmpty());
}

// A target that is not a regular file or a device is refused before anything is written: a
// link (planted, say, in a shared folder) would lead the write to another file, and a pipe with
// no reader would never return.
TEST(SaveFile, ALinkAPipeOrASocketIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const QString& dir, const QString& target)> plant;
        WriteError::Kind kind;
    };
    const Case cases[] = {
        {"a link to another file",
         [](const QString& dir, const QString& target) {
             Write(dir + "/victim", "someone else's file");
             // A relative link target is resolved from the link's own folder, so this points to
             // the victim file written just above.
             ASSERT_EQ(::symlink("victim", QFile::encodeName(target).constData()), 0);
         },
         WriteError::Kind::Link},
        {"a dangling link",
         [](const QString&, const QString& target) {
             // Nothing named victim exists here. A save that followed the link would create it,
             // and the listing compared below would change.
             ASSERT_EQ(::symlink("victim", QFile::encodeName(target).constData()), 0);
         },
         WriteError::Kind::Link},
        {"a link to a device",
         [](const QString&, const QString& target) {
             ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(target).constData()), 0);
         },
         WriteError::Kind::Link},
        {"a pipe with no reader",
         [](const QString&, const QString& target) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
         },
         WriteError::Kind::NotAFile},
        {"a socket",
         [](const QString&, const QString& target) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(target);
             // Strictly less leaves room for the terminating zero, which the value-initialised
             // address already holds. A very long temporary path stops here instead of overrunning
             // sun_path.
             ASSERT_LT(name.size(), qsizetype(sizeof address.sun_path));
             std::memcpy(address.sun_path, name.constData(), name.size());
             // bind creates the entry in the folder, and closing the descriptor does not remove
             // it, so the socket file is still there for the save.
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         WriteError::Kind::NotAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString target = dir.filePath("zakaz.pdf");
        c.plant(dir.path(), target);
        const QStringList before = Entries(dir.path());
        struct stat planted {};
        // lstat describes a link itself, not what it points to. It also stops the test if planting
        // failed, since an ASSERT inside the lambda ends only the lambda.
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &planted), 0);
        try {
            SaveFile(target, QByteArrayView("the sheet"));
            ADD_FAILURE() << "written";
        } catch (const WriteError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.path(), target);
        }
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, planted.st_mode);
        // The same inode and mode show that the entry was not swapped for a new file under the
        // same name.
        EXPECT_EQ(after.st_ino, planted.st_ino);
        EXPECT_EQ(Entries(dir.path()), before);
        if (QFile::exists(dir.filePath("victim"))) {
            EXPECT_EQ(Read(dir.filePath("victim")), "someone else's file");
        }
    }
}

TEST(SaveFile, APathThatCannotBeAFileIsAnError) {
    QTemporaryDir dir;
    // The folder itself, and a file in a folder that doesn't exist. The empty listing below shows
    // that the missing folder is not created on the way.
    const QString paths[] = {dir.path(), dir.filePath("no such folder/sheet.pdf")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(SaveFile(path, QByteArrayView("sheet")), WriteError);
        EXPECT_TRUE(Entries(dir.path()).isEmpty());
    }
}

}  // namespace
