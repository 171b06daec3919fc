/*
 * Describes one program of a trigger and builds it either from stored JSON or from a table of
 * predefined rows keyed by trigger type. In that table, power actions get a systemctl command with
 * a verb, the custom trigger gets an empty row with multiple set, and every other type gets an
 * empty row. Copying and fromJson both end in updateDefaults, which reads the default path,
 * arguments and working directory from the row of the current type, so the defaults follow the
 * type rather than being copied. Setters emit their signal only when Tvwa::changeValue returns
 * true.
 */
#include "KcExecutableInfo.h"

#include "KcDescription.h"
#include "TvwChangeValue.h"

#include <QHash>
#include <QJsonValue>
#include <QStringList>

#include <climits>
#include <cmath>
#include <functional>

namespace Plon {

namespace {

// Every power action uses this one program; only the verb passed as its argument string differs.
const QString PowerProgram = QStringLiteral("/usr/bin/systemctl");

// innerFunction marks the row as a program the system provides, and the translated type name
// becomes its name.
KcExecutableInfo powerAction(KcDefs::TriggerTypes type, const QString& verb,
                             const QString& description)
{
    KcExecutableInfo info;
    info.setType(type);
    info.setName(KcExecutableInfo::typeToString(type));
    info.setPath(PowerProgram);
    info.setArguments(verb);
    info.setDescription(description);
    info.setInnerFunction(true);
    return info;
}

using Builder = std::function<KcExecutableInfo()>;

// The function-local static builds the table once, on the first call. Each builder runs again on
// every lookup, so tr uses the translator in force at that moment and each caller gets a fresh
// object.
const QHash<int, Builder>& predefinedBuilders()
{
    static const QHash<int, Builder> builders = {
        {KcDefs::TRG_Undefined, [] { return KcExecutableInfo(); }},
        {KcDefs::TRG_Shutdown,
         [] {
             return powerAction(KcDefs::TRG_Shutdown, QStringLiteral("poweroff"),
                                KcExecutableInfo::tr("Shuts down the computer completely"));
         }},
        {KcDefs::TRG_Restart,
         [] {
             return powerAction(KcDefs::TRG_Restart, QStringLiteral("reboot"),
                                KcExecutableInfo::tr("Restarts the computer completely"));
         }},
        {KcDefs::TRG_Hibernate,
         [] {
             return powerAction(
                 KcDefs::TRG_Hibernate, QStringLiteral("hibernate"),
                 KcExecutableInfo::tr("Saves your session to disk and powers off the computer"));
         }},
        {KcDefs::TRG_Suspend,
         [] {
             return powerAction(KcDefs::TRG_Suspend, QStringLiteral("suspend"),
                                KcExecutableInfo::tr("Put the computer to sleep"));
         }},
        {KcDefs::TRG_UserDefined,
         [] {
             // The custom row has no path, arguments or working directory, so its defaults stay
             // empty; it is the only row with multiple set.
             KcExecutableInfo info;
             info.setType(KcDefs::TRG_UserDefined);
             info.setName(KcExecutableInfo::typeToString(KcDefs::TRG_UserDefined));
             info.setMultiple(true);
             return info;
         }},
    };
    return builders;
}

// Returns an int only when the JSON number is whole and fits in int; anything else gives 0, which
// is TRG_Undefined when used as a type. A non-number falls back to 0.5, which is not whole. So 3
// gives 3, 2.5 gives 0, the string "3" gives 0 and 1e10 gives 0. NaN fails the equality test and
// infinity fails the range test.
int wholeNumber(const QJsonValue& value)
{
    const double number = value.toDouble(0.5);
    const bool whole = number == std::trunc(number) && std::abs(number) <= double(INT_MAX);
    return whole ? int(number) : 0;
}

} // namespace

KcExecutableInfo::KcExecutableInfo(QObject* parent)
    : QObject(parent)
{}

// A copy starts without a parent and goes through operator=, so its defaults are recomputed from
// its type.
KcExecutableInfo::KcExecutableInfo(const KcExecutableInfo& other)
    : QObject()
{
    *this = other;
}

KcExecutableInfo& KcExecutableInfo::operator=(const KcExecutableInfo& other)
{
    // Self-assignment returns before anything changes, so it emits no signals.
    if (this == &other)
        return *this;
    // Only the eight stored fields are copied. The three defaults, including one set through
    // setDefaultWorkingDirectory, come from updateDefaults below.
    m_type = other.m_type;
    m_name = other.m_name;
    m_path = other.m_path;
    m_innerFunction = other.m_innerFunction;
    m_arguments = other.m_arguments;
    m_workingDirectory = other.m_workingDirectory;
    m_description = other.m_description;
    m_multiple = other.m_multiple;
    // notify is false because the default signals are emitted below with all the others.
    updateDefaults(false);
    // Every signal is emitted, whether or not its value changed.
    emit typeChanged();
    emit pathChanged();
    emit nameChanged();
    emit argumentsChanged();
    emit innerFunctionChanged();
    emit descriptionChanged();
    emit multipleChanged();
    emit defaultPathChanged();
    emit defaultArgumentsChanged();
    emit workingDirectoryChanged();
    emit defaultWorkingDirectoryChanged();
    return *this;
}

// Compares the stored fields only, not the defaults. KcExecuter uses this comparison to remove the
// programs it has finished with, so entries that are equal here leave its list together.
bool KcExecutableInfo::operator==(const KcExecutableInfo& other) const
{
    return m_type == other.m_type && m_name == other.m_name && m_path == other.m_path &&
           m_innerFunction == other.m_innerFunction && m_arguments == other.m_arguments &&
           m_description == other.m_description && m_workingDirectory == other.m_workingDirectory &&
           m_multiple == other.m_multiple;
}

void KcExecutableInfo::setType(KcDefs::TriggerTypes type)
{
    // The defaults of the old type stay in place until updateDefaults runs.
    if (Tvwa::changeValue(m_type, type))
        emit typeChanged();
}

void KcExecutableInfo::setName(const QString& name)
{
    if (Tvwa::changeValue(m_name, name))
        emit nameChanged();
}

void KcExecutableInfo::setInnerFunction(bool innerFunction)
{
    if (Tvwa::changeValue(m_innerFunction, innerFunction))
        emit innerFunctionChanged();
}

void KcExecutableInfo::setPath(const QString& path)
{
    if (Tvwa::changeValue(m_path, path))
        emit pathChanged();
}

void KcExecutableInfo::setDescription(const QString& description)
{
    if (Tvwa::changeValue(m_description, description))
        emit descriptionChanged();
}

void KcExecutableInfo::setMultiple(bool multiple)
{
    if (Tvwa::changeValue(m_multiple, multiple))
        emit multipleChanged();
}

void KcExecutableInfo::setArguments(const QString& arguments)
{
    if (Tvwa::changeValue(m_arguments, arguments))
        emit argumentsChanged();
}

void KcExecutableInfo::setWorkingDirectory(const QString& workingDirectory)
{
    if (Tvwa::changeValue(m_workingDirectory, workingDirectory))
        emit workingDirectoryChanged();
}

// This value lasts only until the next assignment, fromJson or updateDefaults, each of which
// replaces it with the working directory of the predefined row.
void KcExecutableInfo::setDefaultWorkingDirectory(const QString& workingDirectory)
{
    if (Tvwa::changeValue(m_defaultWorkingDirectory, workingDirectory))
        emit defaultWorkingDirectoryChanged();
}

// Replaces every stored field with the row of type through operator=, so the defaults follow the
// new type and every signal is emitted.
void KcExecutableInfo::applyWithPredefinedInfo(KcDefs::TriggerTypes type)
{
    *this = predefined(type);
}

// The default comes from the type at the last updateDefaults, which may differ from the current
// type after setType.
void KcExecutableInfo::setPathAsDefault()
{
    setPath(m_defaultPath);
}

void KcExecutableInfo::setArgumentsAsDefault()
{
    setArguments(m_defaultArguments);
}

void KcExecutableInfo::setWorkingDirectoryAsDefault()
{
    setWorkingDirectory(m_defaultWorkingDirectory);
}

// For a power action this gives the systemctl path and its verb with an empty working directory;
// for the custom, undefined and unknown types all three defaults are empty.
void KcExecutableInfo::updateDefaults(bool notify)
{
    const KcExecutableInfo model = predefined(m_type);
    m_defaultPath = model.m_path;
    m_defaultArguments = model.m_arguments;
    m_defaultWorkingDirectory = model.m_workingDirectory;
    if (!notify)
        return;
    emit defaultPathChanged();
    emit defaultArgumentsChanged();
    emit defaultWorkingDirectoryChanged();
}

// An absent key keeps the constructor's value. A present key of the wrong JSON type reads as an
// empty string or false, and a type that is not a whole int becomes TRG_Undefined.
KcExecutableInfo KcExecutableInfo::fromJson(const QJsonObject& object)
{
    KcExecutableInfo info;
    if (object.contains(QLatin1String("type")))
        info.m_type = KcDefs::TriggerTypes(wholeNumber(object.value(QLatin1String("type"))));
    if (object.contains(QLatin1String("name")))
        info.m_name = object.value(QLatin1String("name")).toString();
    if (object.contains(QLatin1String("path")))
        info.m_path = object.value(QLatin1String("path")).toString();
    if (object.contains(QLatin1String("description")))
        info.m_description = object.value(QLatin1String("description")).toString();
    if (object.contains(QLatin1String("innerFunction")))
        info.m_innerFunction = object.value(QLatin1String("innerFunction")).toBool();
    if (object.contains(QLatin1String("multiple")))
        info.m_multiple = object.value(QLatin1String("multiple")).toBool();
    if (object.contains(QLatin1String("arguments")))
        info.m_arguments = object.value(QLatin1String("arguments")).toString();
    if (object.contains(QLatin1String("workingDirectory")))
        info.m_workingDirectory = object.value(QLatin1String("workingDirectory")).toString();
    // Members set directly emit no signals; only the defaults are derived here, from the parsed
    // type.
    info.updateDefaults(false);
    return info;
}

KcExecutableInfo KcExecutableInfo::predefined(int type)
{
    // A type the table does not know gets the neutral row: its defaults are all empty.
    const auto& builders = predefinedBuilders();
    const auto builder = builders.constFind(type);
    return builder == builders.cend() ? KcExecutableInfo() : (*builder)();
}

// Any value other than the five named types, TRG_Undefined included, reads as the translated
// Undefined.
QString KcExecutableInfo::typeToString(int type)
{
    switch (type) {
    case KcDefs::TRG_Shutdown:
        return tr("Shutdown");
    case KcDefs::TRG_Restart:
        return tr("Restart");
    case KcDefs::TRG_Hibernate:
        return tr("Hibernate");
    case KcDefs::TRG_Suspend:
        return tr("Sleep");
    case KcDefs::TRG_UserDefined:
        return tr("Custom Trigger");
    default:
        return tr("Undefined");
    }
}

bool KcExecutableInfo::isPowerAction(int type)
{
    // Relies on the four power actions holding the consecutive values 1 to 4.
    return type >= KcDefs::TRG_Shutdown && type <= KcDefs::TRG_Suspend;
}

// Holds the stored fields plus the translated type name; the defaults are left out.
QVariantMap KcExecutableInfo::toVariantMap() const
{
    return {
        {QStringLiteral("type"), int(m_type)},
        {QStringLiteral("typeString"), typeToString(m_type)},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("innerFunction"), m_innerFunction},
        {QStringLiteral("path"), m_path},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("arguments"), m_arguments},
        {QStringLiteral("workingDirectory"), m_workingDirectory},
        {QStringLiteral("multiple"), m_multiple},
    };
}

// Debug text: the type appears as its enumerator name, so an unknown value shows the name for 0,
// and the items are joined by separator inside parentheses, for example "(Trigger Type:
// TRG_Shutdown, name: Shutdown, ...)" when the separator is ", ".
QString KcExecutableInfo::toString(const QString& separator) const
{
    const QStringList items = {
        QStringLiteral("Trigger Type: %1").arg(enumeratorName<KcDefs::TriggerTypes>(m_type)),
        QStringLiteral("name: %1").arg(m_name),
        QStringLiteral("inner function: %1").arg(boolText(m_innerFunction)),
        QStringLiteral("path: %1").arg(m_path),
        QStringLiteral("description %1").arg(m_description),
        QStringLiteral("arguments: %1").arg(m_arguments),
        QStringLiteral("working directory: %1").arg(m_workingDirectory),
        QStringLiteral("multiple: %1").arg(boolText(m_multiple)),
    };
    return QStringLiteral("(%1)").arg(items.join(separator));
}

} // namespace Plon
