/*
 * Holds one transition setting as a copyable QObject. Assignment and the type, direction, duration
 * and angle setters emit change signals only for fields whose value changes. A fixed row table,
 * built and translated on first use, gives each type its name, accepted direction mask and default
 * direction. setTypeNumber and setDirections consult that table, and random combines
 * pickRandomType with it.
 */
#include "TvwTransition.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <iterator>

namespace Tvwa {

namespace {

constexpr int edgeDirections = TvwDefs::DIR_LeftToRight | TvwDefs::DIR_TopToBottom |
                               TvwDefs::DIR_RightToLeft | TvwDefs::DIR_BottomToTop;
constexpr int maskDirections = TvwDefs::DIR_ToInside | TvwDefs::DIR_ToOutside;
constexpr int curlDirections = TvwDefs::DIR_Curl | TvwDefs::DIR_Uncurl;

// A table row before translation: name is a source text marked by QT_TRANSLATE_NOOP and translated
// only in buildTypeTable.
struct TypeRow
{
    int typeNumber;
    const char* name;
    int directions;
    int defaultDirection;
    bool isUsingColor;
    bool isUsingAngle;
};

// Fade via Color follows Fade in the settings list although its number is 9.
constexpr TypeRow typeRows[] = {
    {TvwDefs::TT_None, QT_TRANSLATE_NOOP("TvwTransition", "None"), 0, 0, false, false},
    {TvwDefs::TT_Common, QT_TRANSLATE_NOOP("TvwTransition", "Common"), 0, 0, false, false},
    {TvwDefs::TT_Fade, QT_TRANSLATE_NOOP("TvwTransition", "Fade"), 0, 0, false, false},
    {TvwDefs::TT_FadeViaColor, QT_TRANSLATE_NOOP("TvwTransition", "Fade via Color"), 0, 0, true,
     false},
    {TvwDefs::TT_Wipe, QT_TRANSLATE_NOOP("TvwTransition", "Wipe"), edgeDirections,
     TvwDefs::DIR_LeftToRight, false, false},
    {TvwDefs::TT_Blind, QT_TRANSLATE_NOOP("TvwTransition", "Blind"), edgeDirections,
     TvwDefs::DIR_LeftToRight, false, false},
    {TvwDefs::TT_Slide, QT_TRANSLATE_NOOP("TvwTransition", "Slide"), edgeDirections,
     TvwDefs::DIR_LeftToRight, false, false},
    {TvwDefs::TT_Scroll, QT_TRANSLATE_NOOP("TvwTransition", "Scroll"), edgeDirections,
     TvwDefs::DIR_LeftToRight, false, false},
    {TvwDefs::TT_Star, QT_TRANSLATE_NOOP("TvwTransition", "Star"), maskDirections,
     TvwDefs::DIR_ToOutside, false, false},
    {TvwDefs::TT_Circle, QT_TRANSLATE_NOOP("TvwTransition", "Circle"), maskDirections,
     TvwDefs::DIR_ToOutside, false, false},
    {TvwDefs::TT_PageCurl, QT_TRANSLATE_NOOP("TvwTransition", "Page Curl"), curlDirections,
     TvwDefs::DIR_Curl, false, true},
    {TvwDefs::TT_Random, QT_TRANSLATE_NOOP("TvwTransition", "Random"), TvwDefs::DIR_Random,
     TvwDefs::DIR_Random, true, false},
};

// Copies typeRows in the same order and translates each name in the "TvwTransition" context. The
// source text is kept as sourceName, and angle is always 0.0.
QList<TvwTransition::TypeInfo> buildTypeTable()
{
    QList<TvwTransition::TypeInfo> table;
    table.reserve(std::size(typeRows));
    for (const TypeRow& row : typeRows) {
        table.append({row.typeNumber, QCoreApplication::translate("TvwTransition", row.name),
                      row.name, row.directions, row.defaultDirection, row.isUsingColor,
                      row.isUsingAngle, 0.0});
    }
    return table;
}

} // namespace

TvwTransition::TvwTransition(QObject* parent)
    : QObject(parent)
{}

// The new object starts from the defaults and takes the other's fields through operator=. It has
// no connections yet, so the signals emitted during assignment reach nobody, and no parent is
// copied.
TvwTransition::TvwTransition(const TvwTransition& other)
    : QObject()
{
    *this = other;
}

TvwTransition& TvwTransition::operator=(const TvwTransition& other)
{
    if (this == &other)
        return *this;

    // The differences are taken before any field is overwritten, because afterwards every
    // comparison would find the fields equal.
    const bool typeNumberDiffers = m_typeNumber != other.m_typeNumber;
    const bool typeNameDiffers = m_typeName != other.m_typeName;
    const bool directionsDiffer = m_directions != other.m_directions;
    const bool durationDiffers = m_duration != other.m_duration;
    const bool usingCommonSettingsDiffers = m_usingCommonSettings != other.m_usingCommonSettings;
    const bool sideDiffers = m_side != other.m_side;
    const bool colorDiffers = m_color != other.m_color;
    // Negating == makes a NaN on either side count as a difference, as in setAngle.
    const bool angleDiffers = !(m_angle == other.m_angle);

    m_typeNumber = other.m_typeNumber;
    m_typeName = other.m_typeName;
    m_duration = other.m_duration;
    m_directions = other.m_directions;
    m_usingCommonSettings = other.m_usingCommonSettings;
    m_side = other.m_side;
    m_color = other.m_color;
    m_angle = other.m_angle;

    // Signals go out only after every field is assigned, so a slot that reads another field sees
    // the complete new state.
    if (typeNumberDiffers)
        emit typeNumberChanged(TvwDefs::TransitionTypes(m_typeNumber));
    if (typeNameDiffers)
        emit typeNameChanged(m_typeName);
    if (directionsDiffer)
        emit directionsChanged(TvwDefs::Directions(m_directions));
    if (durationDiffers)
        emit durationChanged(m_duration);
    if (usingCommonSettingsDiffers)
        emit usingCommonSettingsChanged(m_usingCommonSettings);
    if (sideDiffers)
        emit sideChanged(TvwDefs::TransitionSide(m_side));
    if (colorDiffers)
        emit colorChanged(m_color);
    if (angleDiffers)
        emit angleChanged(m_angle);
    return *this;
}

void TvwTransition::setTypeNumber(int number)
{
    const bool numberDiffers = m_typeNumber != number;
    // An unknown number yields the None row, so None's name and default direction are used while
    // m_typeNumber still keeps the number given.
    const TypeInfo info = typeInfo(number);
    m_typeNumber = number;
    // A new type always starts from its default direction, even when the type is unchanged.
    m_directions = info.defaultDirection;
    if (!numberDiffers)
        return;

    emit typeNumberChanged(TvwDefs::TransitionTypes(number));
    // Comparing the names avoids a typeNameChanged signal when the name already matches the row's.
    if (m_typeName != info.name) {
        m_typeName = info.name;
        emit typeNameChanged(m_typeName);
    }
}

void TvwTransition::setDirections(int directions)
{
    const TypeInfo info = typeInfo(m_typeNumber);
    // A value sharing one bit with the accepted set is kept whole, extra bits included.
    const int accepted = (directions & info.directions) ? directions : info.defaultDirection;
    if (m_directions == accepted)
        return;
    m_directions = accepted;
    emit directionsChanged(TvwDefs::Directions(m_directions));
}

void TvwTransition::setDuration(int milliseconds)
{
    if (m_duration == milliseconds)
        return;
    m_duration = milliseconds;
    emit durationChanged(m_duration);
}

void TvwTransition::setAngle(double degrees)
{
    // Written so that a NaN on either side counts as a change.
    if (m_angle == degrees)
        return;
    m_angle = degrees;
    emit angleChanged(m_angle);
}

void TvwTransition::setColor(const QColor& color)
{
    m_color = color;
}

void TvwTransition::setSide(int side)
{
    m_side = side;
}

const QList<TvwTransition::TypeInfo>& TvwTransition::transitionTypes()
{
    // A function-local static, initialized once on the first call under C++'s thread-safe static
    // initialization; translators installed later leave these names unchanged.
    static const QList<TypeInfo> table = buildTypeTable();
    return table;
}

TvwTransition::TypeInfo TvwTransition::typeInfo(int number)
{
    const QList<TypeInfo>& table = transitionTypes();
    for (const TypeInfo& info : table) {
        if (info.typeNumber == number)
            return info;
    }
    // The first row is None, as typeRows starts with it.
    return table.first();
}

bool TvwTransition::isInTable(int number)
{
    const QList<TypeInfo>& table = transitionTypes();
    return std::any_of(table.cbegin(), table.cend(),
                       [number](const TypeInfo& info) { return info.typeNumber == number; });
}

bool TvwTransition::isDrawn(int number)
{
    return number == TvwDefs::TT_Random ||
           (number >= TvwDefs::TT_Fade && number <= TvwDefs::TT_PageCurl);
}

int TvwTransition::typeNumberByName(const QString& name)
{
    for (const TypeInfo& info : transitionTypes()) {
        if (info.name == name)
            return info.typeNumber;
    }
    // Names are compared as they were translated when the table was built, so a name saved in
    // another language finds no row and yields None.
    return TvwDefs::TT_None;
}

TvwTransition TvwTransition::random(int duration)
{
    TvwTransition transition;
    transition.setTypeNumber(pickRandomType());
    transition.setDuration(duration);

    QRandomGenerator* generator = QRandomGenerator::system();
    // pickRandomType yields only concrete types, and each case label matches a whole mask. Edge
    // types pick an edge, Star and Circle pick inward or outward, and Page Curl picks curl or
    // uncurl. Fade and Fade via Color keep their default direction of 0.
    switch (typeInfo(transition.typeNumber()).directions) {
    case edgeDirections: {
        // Left to right appears twice, so it comes twice as often as each other edge.
        constexpr int choices[] = {TvwDefs::DIR_LeftToRight, TvwDefs::DIR_RightToLeft,
                                   TvwDefs::DIR_TopToBottom, TvwDefs::DIR_LeftToRight,
                                   TvwDefs::DIR_BottomToTop};
        // Of the five entries, left to right is drawn with probability 2/5 and each other edge
        // with 1/5.
        transition.setDirections(choices[generator->bounded(int(std::size(choices)))]);
        break;
    }
    case maskDirections:
        transition.setDirections(generator->bounded(2) == 0 ? TvwDefs::DIR_ToInside
                                                            : TvwDefs::DIR_ToOutside);
        break;
    case curlDirections:
        transition.setDirections(generator->bounded(2) == 0 ? TvwDefs::DIR_Curl
                                                            : TvwDefs::DIR_Uncurl);
        break;
    default:
        break;
    }
    // bounded(360) yields a whole number of degrees from 0 to 359.
    if (transition.typeNumber() == TvwDefs::TT_PageCurl)
        transition.setAngle(generator->bounded(360));
    return transition;
}

int TvwTransition::pickRandomType()
{
    // The list is shared across calls, and each pick removes its type, so no type repeats within
    // one fill. After eight picks one type is left, the ninth call must return it, and the tenth
    // refills all nine.
    static QList<int> remaining;
    if (remaining.isEmpty()) {
        remaining = {TvwDefs::TT_Fade,   TvwDefs::TT_Wipe,         TvwDefs::TT_Blind,
                     TvwDefs::TT_Slide,  TvwDefs::TT_Scroll,       TvwDefs::TT_Star,
                     TvwDefs::TT_Circle, TvwDefs::TT_FadeViaColor, TvwDefs::TT_PageCurl};
    }
    return remaining.takeAt(QRandomGenerator::system()->bounded(int(remaining.size())));
}

} // namespace Tvwa
