#include "CommandSlot.h"
#include "TvwUserScope.h"

#include <QSharedMemory>
#include <QTest>

#include <cstring>

using namespace Tvwa;

// The running monitor's side of the slot and what a second start writes into it.
class TestCommandSlot : public QObject
{
    Q_OBJECT

private slots:
    void pollTakesTheWordAndLeavesReady_data();
    void pollTakesTheWordAndLeavesReady();
    void requestShowWithoutRunningMonitorFails();
};

namespace {

QSharedMemory* attachSlot()
{
    auto* memory = new QSharedMemory(
        TvwUserScope::sharedMemoryKey(QStringLiteral("com.morlande.Tessaview.TvwKeeper.command")));
    if (!memory->attach(QSharedMemory::ReadWrite)) {
        delete memory;
        return nullptr;
    }
    return memory;
}

QByteArray slotText(QSharedMemory& memory)
{
    const auto* data = static_cast<const char*>(memory.constData());
    return QByteArray(data, qsizetype(strnlen(data, size_t(memory.size()))));
}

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
    QCOMPARE(slot.poll(), QString()); // creates the slot
    std::unique_ptr<QSharedMemory> memory(attachSlot());
    QVERIFY(memory);
    QCOMPARE(slotText(*memory), QByteArray("Ready"));

    QVERIFY(memory->lock());
    std::memcpy(memory->data(), written.constData(), size_t(written.size()));
    if (written.size() < CommandSlot::Size)
        static_cast<char*>(memory->data())[written.size()] = '\0';
    memory->unlock();

    QCOMPARE(slot.poll(), taken);
    QCOMPARE(slotText(*memory), QByteArray("Ready"));
    QCOMPARE(slot.poll(), QStringLiteral("Ready"));
}

void TestCommandSlot::requestShowWithoutRunningMonitorFails()
{
    QVERIFY(!CommandSlot::requestShow());
    CommandSlot slot;
    slot.poll();
    QVERIFY(CommandSlot::requestShow());
    QCOMPARE(slot.poll(), QStringLiteral("Show"));
}

QTEST_GUILESS_MAIN(TestCommandSlot)
#include "tst_commandslot.moc"
