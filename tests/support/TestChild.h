#pragma once

#include <QProcess>
#include <QStringList>

// A running tvw_test_child whose lifetime the test controls through its stdin.
class TestChild
{
public:
    TestChild() = default;
    ~TestChild();

    // Starts the child with the given arguments and returns its first output line,
    // or an empty text when it did not start or said nothing.
    QByteArray start(const QStringList& arguments, const QString& program = QString());
    // Closes stdin so the child ends normally, and reaps it.
    bool finish();
    void kill();
    // The lines the child wrote after its first one and that were not read yet.
    [[nodiscard]] QList<QByteArray> remainingLines();
    [[nodiscard]] qint64 processId() const { return m_process.processId(); }

    static QString program();

private:
    QProcess m_process;
};
