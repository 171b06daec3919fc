/*
 * Declares the value type for one program of a trigger, exposed as Qt properties that each have a
 * change signal. Eight stored fields are written by setters, by copy and by fromJson. The three
 * default fields are derived from the predefined row of the type by updateDefaults. The AsDefault
 * invocables copy a default back into its stored field, which lets a user return to the system's
 * command after editing it.
 */
#pragma once

#include "KcDefs.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace Plon {

// One program of a trigger. A QObject for its properties, yet copied by value into lists:
// a copy never takes the parent.
class KcExecutableInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Plon::KcDefs::TriggerTypes type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(
        bool innerFunction READ innerFunction WRITE setInnerFunction NOTIFY innerFunctionChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool multiple READ multiple WRITE setMultiple NOTIFY multipleChanged)
    Q_PROPERTY(QString arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(QString defaultPath READ defaultPath NOTIFY defaultPathChanged)
    Q_PROPERTY(QString defaultArguments READ defaultArguments NOTIFY defaultArgumentsChanged)
    Q_PROPERTY(QString workingDirectory READ workingDirectory WRITE setWorkingDirectory NOTIFY
                   workingDirectoryChanged)
    Q_PROPERTY(QString defaultWorkingDirectory READ defaultWorkingDirectory WRITE
                   setDefaultWorkingDirectory NOTIFY defaultWorkingDirectoryChanged)

public:
    explicit KcExecutableInfo(QObject* parent = nullptr);
    // Copy and assignment are written by hand because QObject disables them; both recompute the
    // defaults and emit every change signal.
    KcExecutableInfo(const KcExecutableInfo& other);
    KcExecutableInfo& operator=(const KcExecutableInfo& other);
    ~KcExecutableInfo() override = default;

    [[nodiscard]] bool operator==(const KcExecutableInfo& other) const;

    [[nodiscard]] KcDefs::TriggerTypes type() const { return m_type; }
    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] bool innerFunction() const { return m_innerFunction; }
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] QString description() const { return m_description; }
    [[nodiscard]] bool multiple() const { return m_multiple; }
    [[nodiscard]] QString arguments() const { return m_arguments; }
    [[nodiscard]] QString defaultPath() const { return m_defaultPath; }
    [[nodiscard]] QString defaultArguments() const { return m_defaultArguments; }
    [[nodiscard]] QString workingDirectory() const { return m_workingDirectory; }
    [[nodiscard]] QString defaultWorkingDirectory() const { return m_defaultWorkingDirectory; }

    void setType(KcDefs::TriggerTypes type);
    void setName(const QString& name);
    void setInnerFunction(bool innerFunction);
    void setPath(const QString& path);
    void setDescription(const QString& description);
    void setMultiple(bool multiple);
    void setArguments(const QString& arguments);
    void setWorkingDirectory(const QString& workingDirectory);
    // The only default with a setter, yet each assignment or updateDefaults overwrites it.
    void setDefaultWorkingDirectory(const QString& workingDirectory);

    // Q_INVOKABLE makes these callable through the meta-object system, for example from QML or
    // invokeMethod.
    Q_INVOKABLE void applyWithPredefinedInfo(Plon::KcDefs::TriggerTypes type);
    Q_INVOKABLE void setPathAsDefault();
    Q_INVOKABLE void setArgumentsAsDefault();
    Q_INVOKABLE void setWorkingDirectoryAsDefault();

    // notify chooses whether the three default signals are emitted; callers that emit them
    // themselves pass false.
    void updateDefaults(bool notify);

    [[nodiscard]] static KcExecutableInfo fromJson(const QJsonObject& object);
    // Accepts any int and returns a new object built from the table.
    [[nodiscard]] static KcExecutableInfo predefined(int type);
    [[nodiscard]] static QString typeToString(int type);
    // Shutdown, restart, hibernate and suspend: the programs the system itself provides.
    [[nodiscard]] static bool isPowerAction(int type);

    [[nodiscard]] QVariantMap toVariantMap() const;
    [[nodiscard]] QString toString(const QString& separator) const;

signals:
    void typeChanged();
    void pathChanged();
    void nameChanged();
    void argumentsChanged();
    void innerFunctionChanged();
    void descriptionChanged();
    void multipleChanged();
    void defaultPathChanged();
    void defaultArgumentsChanged();
    void workingDirectoryChanged();
    void defaultWorkingDirectoryChanged();

private:
    // The stored fields, which are the ones copied, compared, parsed and serialised.
    KcDefs::TriggerTypes m_type = KcDefs::TRG_Undefined;
    QString m_name;
    bool m_innerFunction = false;
    QString m_path;
    QString m_description;
    bool m_multiple = false;
    QString m_arguments;
    // Derived from the predefined row of the type; they are never compared or serialised.
    QString m_defaultPath;
    QString m_defaultArguments;
    QString m_workingDirectory;
    QString m_defaultWorkingDirectory;
};

} // namespace Plon
