// The Japanese translation file against the sources: every text the code marks is in the file
// and translated, translations keep what is filled in or rendered, and the texts a Japanese
// user reads first are the agreed ones.
#include "TsFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

const QString JapaneseQm = QStringLiteral(":/translations/Tessaview_ja.qm");

QString describe(const TsMessage& message)
{
    return QStringLiteral("  %1: \"%2\"").arg(message.context, message.source);
}

QString key(const TsMessage& message)
{
    return message.context + u'\x1f' + message.source + u'\x1f' + message.comment;
}

// A tag reduced to what rendering depends on: its name and its attributes in a fixed order.
QString normalisedTag(const QString& tag)
{
    static const QRegularExpression shape(QStringLiteral("^<(/?)([A-Za-z0-9]+)(.*)>$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    const QRegularExpressionMatch parts = shape.match(tag);
    QStringList attributes;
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
    static const QRegularExpression pattern(
        QStringLiteral("%L?\\d+|<(/?)([A-Za-z][A-Za-z0-9]*)((\\s[^<>]*)?)>"));
    QStringList parts;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        const QString part = match.captured();
        parts.append(part.startsWith(u'<') ? normalisedTag(part) : part);
    }
    parts.sort();
    return parts;
}

} // namespace

class TestJapaneseTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fileHoldsEveryMarkedText();
    void everyMarkedTextIsTranslated();
    void translationsKeepPlaceholdersAndTags();
    void knownTexts_data();
    void knownTexts();

private:
    QList<TsMessage> m_marked;
    QList<TsMessage> m_file;
    QTranslator m_translator;
};

void TestJapaneseTexts::initTestCase()
{
    QVERIFY(m_translator.load(JapaneseQm));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString markedTs = folder.filePath(QStringLiteral("marked.ts"));
    QProcess update;
    update.setProcessChannelMode(QProcess::MergedChannels);
    update.start(QStringLiteral(TVW_UPDATE_TRANSLATIONS), {markedTs});
    QVERIFY2(update.waitForFinished(90000), qPrintable(update.errorString()));
    QVERIFY2(update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0,
             update.readAll().constData());

    QString error;
    m_marked = readTsFile(markedTs, &error);
    QVERIFY2(!m_marked.isEmpty(), qPrintable(error));
    m_file = readTsFile(QStringLiteral(TVW_JAPANESE_TS_FILE), &error);
    QVERIFY2(!m_file.isEmpty(), qPrintable(error));
}

void TestJapaneseTexts::fileHoldsEveryMarkedText()
{
    QSet<QString> held;
    for (const TsMessage& message : std::as_const(m_file))
        held.insert(key(message));
    QStringList missing;
    for (const TsMessage& message : std::as_const(m_marked)) {
        if (!held.contains(key(message)))
            missing.append(describe(message));
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("Texts the sources mark that %2 does not hold (%1); "
                                       "run scripts/update-translations and translate them:\n%3")
                            .arg(missing.size())
                            .arg(QStringLiteral(TVW_JAPANESE_TS_FILE), missing.join(u'\n'))));
}

void TestJapaneseTexts::everyMarkedTextIsTranslated()
{
    QStringList untranslated;
    for (const TsMessage& message : std::as_const(m_marked)) {
        if (translationOf(m_translator, message).isEmpty())
            untranslated.append(describe(message));
    }
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("%1 of %2 texts have no Japanese translation:\n%3")
                            .arg(untranslated.size())
                            .arg(m_marked.size())
                            .arg(untranslated.join(u'\n'))));
}

void TestJapaneseTexts::translationsKeepPlaceholdersAndTags()
{
    QStringList broken;
    for (const TsMessage& message : std::as_const(m_file)) {
        if (!message.translation.isEmpty() && markup(message.source) != markup(message.translation))
            broken.append(
                QStringLiteral("%1\n    -> \"%2\"").arg(describe(message), message.translation));
    }
    QVERIFY2(broken.isEmpty(),
             qPrintable(QStringLiteral("Translations that lose or change placeholders or tags:\n%1")
                            .arg(broken.join(u'\n'))));
}

void TestJapaneseTexts::knownTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("japanese");

    const auto row = [](const char* context, const char* source, const char* japanese) {
        QTest::addRow("%s: %s", context, source)
            << QString::fromUtf8(context) << QString::fromUtf8(source)
            << QString::fromUtf8(japanese);
    };
    row("Config", "Settings", "設定");
    row("Config", "Basic", "基本");
    row("Config", "Window", "ウインドウ");
    row("Config", "Behavior", "動作");
    row("Config", "Motion Effect", "動作効果");
    row("Config", "Others", "その他");
    row("Config", "Tools", "ツール");
    row("Config", "About", "アプリについて");
    row("Config", "Help", "ヘルプ");
    row("ColorPicker", "R", "赤(R)");
    row("ColorPicker", "G", "緑(G)");
    row("ColorPicker", "B", "青(B)");
    row("ColorPicker", "H", "色相(H)");
    row("ColorPicker", "S", "彩度(S)");
    row("ColorPicker", "L", "輝度(L)");
    row("ColorPicker", "RGB", "RGB");
    row("ColorPicker", "HSL", "HSL");
    row("Tvwa::TvwDirectionModel", "Left to Right", "左から右へ");
    row("ConfigPageBasic", "Paste to the data folder field from Clipboard",
        "クリップボードからデータフォルダー入力欄に貼り付ける");
    row("ConfigPageBasic", "Paste to the log folder path field from Clipboard",
        "クリップボードからログフォルダのパス入力欄へ貼り付ける");
    row("ConfigPageBasic", "Paste to the schedule file field from Clipboard",
        "クリップボードからスケジュールファイル入力欄に貼り付ける");
    row("ConfigPageBasic",
        "To create or edit a schedule file, please use the <b>Tessaview Scheduler</b>. For "
        "details, refer to the <a href=\"%1\" style=\"color:%2;\">online manual</a>.",
        "スケジュールファイルの作成や編集を行うためには<b>Tessaviewスケジューラ</b>を使用してくだ"
        "さい。詳細は<a href=\"%1\" style=\"color:%2;\">オンラインマニュアル</a>を参照してくだ"
        "さい。");
    // One letter off a known text: looked up exactly, so it stays in English.
    row("ConfigPageBasic", "Paste to the data folder field from clipboard", "");
}

void TestJapaneseTexts::knownTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, japanese);

    QCOMPARE(m_translator.translate(context.toUtf8().constData(), source.toUtf8().constData()),
             japanese);
}

QTEST_GUILESS_MAIN(TestJapaneseTexts)
#include "tst_japanesetexts.moc"
