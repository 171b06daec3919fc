/*
 * Checks one program's translation file from three sources: the compiled translations loaded into
 * m_translator, the texts the sources mark (m_marked, written by the update tool into a temporary
 * file) and the texts the checked-in file holds (m_held). initTestCase fills all three, and the
 * later slots only read them, so every check depends on it having passed. Failures list each
 * offending message through describe so that one run shows all of them.
 */
#include "TranslationFileTest.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString describe(const TsMessage& message)
{
    return QStringLiteral("  %1: \"%2\"").arg(message.context, message.source);
}

// Two messages count as the same only when context, source and comment all match. The separator
// keeps the fields from running into each other when they are joined.
QString key(const TsMessage& message)
{
    return message.context + u'\x1f' + message.source + u'\x1f' + message.comment;
}

// A tag reduced to what rendering depends on: its name and its attributes in a fixed order.
QString normalisedTag(const QString& tag)
{
    // Captures 1 to 3 are the closing slash, the tag name and everything after the name.
    static const QRegularExpression shape(QStringLiteral("^<(/?)([A-Za-z0-9]+)(.*)>$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    const QRegularExpressionMatch parts = shape.match(tag);
    QStringList attributes;
    // Only one of captures 2 and 3 is non-empty, either the double-quoted or the single-quoted
    // value, so the result drops the quotes. For example <a style='c' href="u"> becomes <a href=u
    // style=c>.
    for (const QRegularExpressionMatch& match : attribute.globalMatch(parts.captured(3)))
        attributes.append(match.captured(1).toLower() + u'=' + match.captured(2) +
                          match.captured(3));
    attributes.sort();
    return QStringLiteral("<%1%2 %3>")
        .arg(parts.captured(1), parts.captured(2).toLower(), attributes.join(u' '));
}

// The placeholders and rich-text tags of a text, sorted: a translation may reorder them.
QStringList markup(const QString& text)
{
    // Matches %1 and %L1 style placeholders and opening or closing tags. Other text is ignored, so
    // only markup is compared.
    static const QRegularExpression pattern(
        QStringLiteral("%L?\\d+|<(/?)([A-Za-z][A-Za-z0-9]*)((\\s[^<>]*)?)>"));
    QStringList parts;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        const QString part = match.captured();
        parts.append(part.startsWith(u'<') ? normalisedTag(part) : part);
    }
    // Sorting keeps the count of each part but not its order. "%1 of %2" and a translation with %2
    // before %1 both give [%1, %2].
    parts.sort();
    return parts;
}

} // namespace

TranslationFileTest::TranslationFileTest(TranslationFile file)
    : m_file(std::move(file))
{}

void TranslationFileTest::initTestCase()
{
    // Runs first, because every later slot reads what this loads.
    QVERIFY(m_translator.load(m_file.qmResource));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString markedTs = folder.filePath(QStringLiteral("marked.ts"));
    QProcess update;
    // Merged channels let the failure message show the tool's own error output.
    update.setProcessChannelMode(QProcess::MergedChannels);
    update.start(m_file.updateTool, m_file.updateArguments + QStringList{markedTs});
    // Gives the update tool up to 90 seconds before the test fails.
    QVERIFY2(update.waitForFinished(90000), qPrintable(update.errorString()));
    QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0,
             update.readAll().constData());

    QString error;
    m_marked = readTsFile(markedTs, &error);
    // An empty list fails the test whether the file could not be read or held no messages.
    QVERIFY2(!m_marked.isEmpty(), qPrintable(error));
    m_held = readTsFile(m_file.tsFile, &error);
    QVERIFY2(!m_held.isEmpty(), qPrintable(error));
}

void TranslationFileTest::fileHoldsEveryMarkedText()
{
    QSet<QString> held;
    // The check runs one way only: texts the file holds that the sources no longer mark are not
    // reported.
    for (const TsMessage& message : std::as_const(m_held))
        held.insert(key(message));
    QStringList missing;
    for (const TsMessage& message : std::as_const(m_marked)) {
        if (!held.contains(key(message)))
            missing.append(describe(message));
    }
    const QString update =
        (QStringList{QStringLiteral("scripts/update-translations")} + m_file.updateArguments)
            .join(u' ');
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("Texts the sources mark that %2 does not hold (%1); "
                                       "run %3 and translate them:\n%4")
                            .arg(missing.size())
                            .arg(m_file.tsFile, update, missing.join(u'\n'))));
}

void TranslationFileTest::everyMarkedTextIsTranslated()
{
    QStringList untranslated;
    for (const TsMessage& message : std::as_const(m_marked)) {
        // Asks the compiled translations, not the file's translation text, so the check covers
        // what the program loads.
        if (translationOf(m_translator, message).isEmpty())
            untranslated.append(describe(message));
    }
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("%1 of %2 texts have no Japanese translation:\n%3")
                            .arg(untranslated.size())
                            .arg(m_marked.size())
                            .arg(untranslated.join(u'\n'))));
}

void TranslationFileTest::translationsKeepPlaceholdersAndTags()
{
    QStringList broken;
    for (const TsMessage& message : std::as_const(m_held)) {
        // Untranslated messages are skipped here, because everyMarkedTextIsTranslated already
        // reports them.
        if (!message.translation.isEmpty() && markup(message.source) != markup(message.translation))
            broken.append(
                QStringLiteral("%1\n    -> \"%2\"").arg(describe(message), message.translation));
    }
    QVERIFY2(broken.isEmpty(),
             qPrintable(QStringLiteral("Translations that lose or change placeholders or tags:\n%1")
                            .arg(broken.join(u'\n'))));
}

void TranslationFileTest::knownTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("japanese");

    for (const KnownText& text : m_file.knownTexts) {
        QTest::addRow("%s: %s", text.context, text.source)
            << QString::fromUtf8(text.context) << QString::fromUtf8(text.source)
            << QString::fromUtf8(text.japanese);
    }
}

void TranslationFileTest::knownTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, japanese);

    // No disambiguation is passed. translate returns an empty string when nothing matches, so a
    // known text with an empty Japanese value passes only when no translation is found.
    QCOMPARE(m_translator.translate(context.toUtf8().constData(), source.toUtf8().constData()),
             japanese);
}
