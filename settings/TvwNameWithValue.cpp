/*
 * Holds a name and a value for QML, and each setter emits its change signal only when changeValue
 * reports that the stored value changed.
 */
#include "TvwNameWithValue.h"

#include "TvwChangeValue.h"

namespace Tvwa {

TvwNameWithValue::TvwNameWithValue(QObject* parent)
    : QObject(parent)
{}

TvwNameWithValue::TvwNameWithValue(const QString& name, const QVariant& value, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_value(value)
{}

// Copies name and value only; the copy starts with no parent and no connections.
TvwNameWithValue::TvwNameWithValue(const TvwNameWithValue& other)
    : QObject(nullptr)
    , m_name(other.m_name)
    , m_value(other.m_value)
{}

void TvwNameWithValue::setName(const QString& name)
{
    if (changeValue(m_name, name))
        emit nameChanged();
}

void TvwNameWithValue::setValue(const QVariant& value)
{
    if (changeValue(m_value, value))
        emit valueChanged();
}

} // namespace Tvwa
