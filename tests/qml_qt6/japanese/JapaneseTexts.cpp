/*
 * Builds the JapaneseTexts singleton. It loads the compiled Japanese translations, reads every
 * message of the Japanese .ts file, and keeps each English source whose translation is non-empty
 * and differs from it. The startup function registers the type before any engine exists.
 */
#include "JapaneseTexts.h"

#include "TsFile.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTranslator>

JapaneseTexts::JapaneseTexts(QObject* parent)
    : QObject(parent)
{
    QTranslator translator;
    if (!translator.load(QStringLiteral(":/translations/Tessaview_ja.qm"))) {
        m_error = QStringLiteral("The compiled Japanese translations are missing.");
        return;
    }
    const QList<TsMessage> messages = readTsFile(QStringLiteral(TVW_JAPANESE_TS_FILE), &m_error);
    for (const TsMessage& message : messages) {
        const QString japanese = translationOf(translator, message);
        // Untranslated messages, or ones whose Japanese equals the English, are skipped, since
        // seeing them on screen proves nothing.
        if (!japanese.isEmpty() && japanese != message.source)
            m_translatedAway.append(message.source);
    }
}

namespace {

void registerJapaneseTexts()
{
    qmlRegisterSingletonType<JapaneseTexts>(
        "TessaviewJapaneseTest", 1, 0, "JapaneseTexts",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new JapaneseTexts; });
}

} // namespace

// Before the test's engine exists, so that its files can import the module.
Q_COREAPP_STARTUP_FUNCTION(registerJapaneseTexts)
