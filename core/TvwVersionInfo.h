/*
 * Exposes the product's identity strings to QML as read-only properties of a QObject. Each
 * property has only a getter that returns a const member set in the constructor, so the values are
 * settled before any binding reads them. The NOTIFY signals only complete the property
 * declarations.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Tvwa {

// The product's fixed identity. The values never change; the notify signals exist for
// QML bindings and are never emitted.
class TvwVersionInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString productVersion READ productVersion NOTIFY productVersionChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY companyNameChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString copyright READ copyright NOTIFY copyrightChanged)
    Q_PROPERTY(QString productName READ productName NOTIFY productNameChanged)
    Q_PROPERTY(QString companyDomain READ companyDomain NOTIFY companyDomainChanged)
    Q_PROPERTY(QString productNameShort READ productNameShort NOTIFY productNameShortChanged)

public:
    // The parent only decides ownership and deletion, as with any QObject. Nothing here reads it.
    explicit TvwVersionInfo(QObject* parent = nullptr);

    [[nodiscard]] QString productVersion() const { return m_productVersion; }
    [[nodiscard]] QString companyName() const { return m_companyName; }
    [[nodiscard]] QString description() const { return m_description; }
    // Returns the untranslated source text. A caller that shows it translates it under the
    // ConfigPageAbout context.
    [[nodiscard]] QString copyright() const { return m_copyright; }
    [[nodiscard]] QString productName() const { return m_productName; }
    [[nodiscard]] QString companyDomain() const { return m_companyDomain; }
    [[nodiscard]] QString productNameShort() const { return m_productNameShort; }

signals:
    // Never emitted. Declaring NOTIFY keeps QML from warning that a binding depends on a
    // non-notifiable property.
    void productVersionChanged(const QString& productVersion);
    void companyNameChanged(const QString& companyName);
    void descriptionChanged(const QString& description);
    void copyrightChanged(const QString& copyright);
    void productNameChanged(const QString& productName);
    void companyDomainChanged(const QString& companyDomain);
    void productNameShortChanged(const QString& nameShort);

private:
    // Const members fix each value at construction; the getters return cheap implicitly shared
    // copies of them.
    const QString m_productVersion;
    const QString m_companyName;
    const QString m_description;
    const QString m_copyright;
    const QString m_productName;
    const QString m_companyDomain;
    const QString m_productNameShort;
};

} // namespace Tvwa
