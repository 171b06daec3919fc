// TvwKeeper's Japanese translation file against its sources: every text the monitor marks is
// in the file and translated, translations keep their placeholders, and the words both programs
// use read the same in both.
#include "TranslationFileTest.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TranslationFileTest test({
        QStringLiteral(TVW_KEEPER_TS_FILE),
        QStringLiteral(":/translations/app_ja.qm"),
        QStringLiteral(TVW_UPDATE_TRANSLATIONS),
        {QStringLiteral("--keeper")},
        {
            {"TvwPmDefs", "Information", "情報"},
            {"TvwPmDefs", "Unknown", "不明"},
            {"AppMain", "Open Window at Launch", "起動時にウインドウを開く"},
            {"AppMain", "Start Monitoring at Launch", "起動時に監視を開始"},
            // The player's forms of the words both programs use.
            {"AppMain", "Show Window", "ウインドウを表示"},
            {"AppMain", "Open Log Folder...", "ログフォルダを開く..."},
            {"ProcessInfoModel", "Main Window", "メインウインドウ"},
            {"ProcessInfoModel", "Tessaview (%1) is working.", "Tessaview (%1) は動作しています。"},
        },
    });
    return QTest::qExec(&test, argc, argv);
}
