#pragma once

#include "SubWindowFixture.h"
#include "TvwIpcAddress.h"

#include <QLocalSocket>
#include <QObject>

// What the sub-window panel's tests read from outside, as "testHelper": the settings rows and
// whether a sub window answers on its socket.
class SubWindowTestHelper : public QObject
{
    Q_OBJECT

public:
    explicit SubWindowTestHelper(SubWindowFixture* fixture)
        : m_fixture(fixture)
    {}

    Q_INVOKABLE [[nodiscard]] QVariant column(const QString& id, const QString& column) const
    {
        const QVariant value = m_fixture->column(id, column);
        return value.typeId() == QMetaType::QByteArray ? QVariant(value.toString()) : value;
    }

    // The row's Windows section: Rect, State, WindowPinning and the pinned record.
    Q_INVOKABLE [[nodiscard]] QVariantMap windows(const QString& id) const
    {
        return m_fixture->windows(id);
    }

    Q_INVOKABLE [[nodiscard]] bool serverAnswers(const QString& wid) const
    {
        QLocalSocket socket;
        socket.connectToServer(
            Tvwa::TvwIpcAddress::socketPath(Tvwa::TvwIpcAddress::serverName(wid)));
        return socket.waitForConnected(200);
    }

private:
    SubWindowFixture* m_fixture;
};
