#include "CommandSlot.h"
#include "SharedKeyFiles.h"
#include "TvwFileLock.h"

#include <QSharedMemory>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <unistd.h>

using namespace Tvwa;

// The running monitor's side of the slot and what a second start writes into it.
class TestCommandSlot : public QObject
{
    Q_OBJECT

private slots:
    void pollTakesTheWordAndLeavesReady_data();
    void pollTakesTheWordAndLeavesReady();
    void requestShowWithoutRunningMonitorFails();
    void pollLeavesASlotBeingWrittenAlone();
    void slotIsPrivateToItsUserScope();
    void slotLeavesCollidingSharedMemoryAlone();
};

namespace {

const QString PlayerKey = QStringLiteral("com.morlande.Tessaview.WID000000001.pid");
const QString CommandKey = QStringLiteral("com.morlande.Tessaview.TvwKeeper.command");

// The slot's bytes as another process sees them, read or written under the slot's lock.
class SlotFile
{
public:
    SlotFile()
        : m_fd(TvwFileLock::open(CommandSlot::filePath(), false))
    {}
    ~SlotFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }

    QByteArray text() const
    {
        char data[CommandSlot::Size];
        const ssize_t length = ::pread(m_fd, data, sizeof data, 0);
        return length > 0 ? QByteArray(data, qsizetype(strnlen(data, size_t(length))))
                          : QByteArray();
    }

    bool write(const QByteArray& bytes) const
    {
        if (!lock())
            return false;
        const bool written = writeLocked(bytes);
        unlock();
        return written;
    }

    [[nodiscard]] bool lock() const { return TvwFileLock::tryLock(m_fd, 0, CommandSlot::Size); }
    void unlock() const { TvwFileLock::unlock(m_fd, 0, CommandSlot::Size); }

    // Bytes as a writer puts them, with the lock already held.
    bool writeLocked(const QByteArray& bytes) const
    {
        QByteArray slot = bytes;
        if (slot.size() < CommandSlot::Size)
            slot.append('\0');
        return ::pwrite(m_fd, slot.constData(), size_t(slot.size()), 0) == slot.size();
    }

private:
    const int m_fd;
};

} // namespace

void TestCommandSlot::pollTakesTheWordAndLeavesReady_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("taken");
    QTest::newRow("Show") << QByteArray("Show") << "Show";
    QTest::newRow("lower case show") << QByteArray("show") << "show";
    QTest::newRow("other text") << QByteArray("Hello") << "Hello";
    QTest::newRow("no NUL in the whole slot")
        << QByteArray(CommandSlot::Size, 'x') << QString(CommandSlot::Size, u'x');
}

void TestCommandSlot::pollTakesTheWordAndLeavesReady()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, taken);

    CommandSlot slot;
    QCOMPARE(slot.poll(), QString()); // opens the slot
    const SlotFile file;
    QVERIFY(file.isOpen());
    QCOMPARE(file.text(), QByteArray("Ready"));

    QVERIFY(file.write(written));
    QCOMPARE(slot.poll(), taken);
    QCOMPARE(file.text(), QByteArray("Ready"));
    QCOMPARE(slot.poll(), QStringLiteral("Ready"));
}

void TestCommandSlot::requestShowWithoutRunningMonitorFails()
{
    QVERIFY(!CommandSlot::requestShow());
    {
        CommandSlot slot;
        slot.poll();
        QVERIFY(CommandSlot::requestShow());
        QCOMPARE(slot.poll(), QStringLiteral("Show"));
    }
    // The file stays behind; nobody listens on it any more.
    QVERIFY(QFile::exists(CommandSlot::filePath()));
    QVERIFY(!CommandSlot::requestShow());
}

// A second start holds the lock while it writes its word: until it lets go, the monitor neither
// takes a word half written nor puts "Ready" over it.
void TestCommandSlot::pollLeavesASlotBeingWrittenAlone()
{
    CommandSlot slot;
    slot.poll();
    const SlotFile writer;
    QVERIFY(writer.lock());
    QVERIFY(writer.writeLocked("Sh"));
    QCOMPARE(slot.poll(), QString());
    QCOMPARE(writer.text(), QByteArray("Sh"));
    QVERIFY(writer.writeLocked("Show"));
    QCOMPARE(slot.poll(), QString());
    writer.unlock();

    QCOMPARE(slot.poll(), QStringLiteral("Show"));
    QCOMPARE(writer.text(), QByteArray("Ready"));
}

// Another desktop login of the same user has its own runtime folder and its own monitor.
void TestCommandSlot::slotIsPrivateToItsUserScope()
{
    CommandSlot slot;
    slot.poll();
    const QByteArray ownRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir otherRuntime;
    QVERIFY(otherRuntime.isValid());
    QVERIFY(QFile::setPermissions(otherRuntime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(otherRuntime.path()));
    const bool reachedOther = CommandSlot::requestShow();
    qputenv("XDG_RUNTIME_DIR", ownRuntime);

    QVERIFY(!reachedOther);
    QCOMPARE(slot.poll(), QStringLiteral("Ready"));
}

// System V keys of different names can meet; the slot must never write into a segment
// that another key made, such as a player's id claim.
void TestCommandSlot::slotLeavesCollidingSharedMemoryAlone()
{
    QVERIFY(shareKeyFile(PlayerKey, CommandKey));
    QSharedMemory player(TvwUserScope::sharedMemoryKey(PlayerKey));
    QVERIFY2(player.create(8), qPrintable(player.errorString()));
    std::memcpy(player.data(), "\x2a\0\0\0\0\0\0\0", 8);

    {
        CommandSlot slot;
        slot.poll();
        QVERIFY(CommandSlot::requestShow());
        QCOMPARE(slot.poll(), QStringLiteral("Show"));
    }
    const QByteArray stored(static_cast<const char*>(player.constData()), 8);
    player.detach();
    removeKeyFiles({PlayerKey, CommandKey});
    QCOMPARE(stored, QByteArray("\x2a\0\0\0\0\0\0\0", 8));
}

QTEST_GUILESS_MAIN(TestCommandSlot)
#include "tst_commandslot.moc"
