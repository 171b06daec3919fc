#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Tvwa {

// A display name and the value it stands for, as the date lists hand them to QML. Two
// entries compare by name only: the lists are sorted and matched by what the user reads.
class TvwNameWithValue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit TvwNameWithValue(QObject* parent = nullptr);
    TvwNameWithValue(const QString& name, const QVariant& value, QObject* parent = nullptr);
    // The copy takes no parent: whoever asked for it owns it.
    TvwNameWithValue(const TvwNameWithValue& other);
    ~TvwNameWithValue() override = default;

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    [[nodiscard]] QVariant value() const { return m_value; }
    void setValue(const QVariant& value);

    [[nodiscard]] bool operator==(const TvwNameWithValue& other) const
    {
        return m_name == other.m_name;
    }
    [[nodiscard]] bool operator<(const TvwNameWithValue& other) const
    {
        return m_name < other.m_name;
    }

signals:
    void nameChanged();
    void valueChanged();

private:
    QString m_name;
    QVariant m_value;
};

} // namespace Tvwa

Q_DECLARE_METATYPE(Tvwa::TvwNameWithValue)
