#pragma once

#include <QObject>
#include <QStringList>

// QML singleton "JapaneseTexts" of the module "TessaviewJapaneseTest": the English source
// texts whose Japanese differs. Any of them on a Japanese screen is a text left in English.
class JapaneseTexts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList translatedAway READ translatedAway CONSTANT)
    Q_PROPERTY(QString error READ error CONSTANT)

public:
    explicit JapaneseTexts(QObject* parent = nullptr);

    [[nodiscard]] QStringList translatedAway() const { return m_translatedAway; }
    // Why the list is empty, when the translations could not be read.
    [[nodiscard]] QString error() const { return m_error; }

private:
    QStringList m_translatedAway;
    QString m_error;
};
