#pragma once

#include <QMetaEnum>
#include <QString>

namespace Plon {

// Words of the debug descriptions of schedule entries and their programs.

[[nodiscard]] inline QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A value the enumeration does not know reads as its enumerator for 0.
template <typename Enum> [[nodiscard]] QString enumeratorName(int value)
{
    const QMetaEnum enumeration = QMetaEnum::fromType<Enum>();
    const char* name = enumeration.valueToKey(value);
    return QString::fromLatin1(name ? name : enumeration.valueToKey(0));
}

} // namespace Plon
