#pragma once

#include "TsFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>

// A text and the Japanese a user must read for it.
struct KnownText
{
    const char* context;
    const char* source;
    const char* japanese;
};

// What one program's Japanese file is held against: its sources through the update tool, its
// compiled translations, and the texts whose Japanese is agreed.
struct TranslationFile
{
    QString tsFile;
    QString qmResource;
    // scripts/update-translations and the arguments that select the program.
    QString updateTool;
    QStringList updateArguments;
    QList<KnownText> knownTexts;
};

// The checks every translation file passes: each text the sources mark is in the file and
// translated, translations keep the placeholders and tags of their source, and the known
// texts read as agreed.
class TranslationFileTest : public QObject
{
    Q_OBJECT

public:
    explicit TranslationFileTest(TranslationFile file);

private slots:
    void initTestCase();

    void fileHoldsEveryMarkedText();
    void everyMarkedTextIsTranslated();
    void translationsKeepPlaceholdersAndTags();
    void knownTexts_data();
    void knownTexts();

private:
    const TranslationFile m_file;
    QList<TsMessage> m_marked;
    QList<TsMessage> m_held;
    QTranslator m_translator;
};
