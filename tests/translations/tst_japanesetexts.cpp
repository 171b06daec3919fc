// The player's Japanese translation file against its sources: every text the code marks is in
// the file and translated, translations keep what is filled in or rendered, and the texts a
// Japanese user reads first are the agreed ones.
#include "TranslationFileTest.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TranslationFileTest test({
        QStringLiteral(TVW_JAPANESE_TS_FILE),
        QStringLiteral(":/translations/Tessaview_ja.qm"),
        QStringLiteral(TVW_UPDATE_TRANSLATIONS),
        {},
        {
            {"Config", "Settings", "設定"},
            {"Config", "Basic", "基本"},
            {"Config", "Window", "ウインドウ"},
            {"Config", "Behavior", "動作"},
            {"Config", "Motion Effect", "動作効果"},
            {"Config", "Others", "その他"},
            {"Config", "Tools", "ツール"},
            {"Config", "About", "アプリについて"},
            {"Config", "Help", "ヘルプ"},
            {"ColorPicker", "R", "赤(R)"},
            {"ColorPicker", "G", "緑(G)"},
            {"ColorPicker", "B", "青(B)"},
            {"ColorPicker", "H", "色相(H)"},
            {"ColorPicker", "S", "彩度(S)"},
            {"ColorPicker", "L", "輝度(L)"},
            {"ColorPicker", "RGB", "RGB"},
            {"ColorPicker", "HSL", "HSL"},
            {"Tvwa::TvwDirectionModel", "Left to Right", "左から右へ"},
            {"ConfigPageBasic", "Paste to the data folder field from Clipboard",
             "クリップボードからデータフォルダー入力欄に貼り付ける"},
            {"ConfigPageBasic", "Paste to the log folder path field from Clipboard",
             "クリップボードからログフォルダのパス入力欄へ貼り付ける"},
            {"ConfigPageBasic", "Paste to the schedule file field from Clipboard",
             "クリップボードからスケジュールファイル入力欄に貼り付ける"},
            {"ConfigPageBasic",
             "To create or edit a schedule file, please use the <b>Tessaview Scheduler</b>. For "
             "details, refer to the <a href=\"%1\" style=\"color:%2;\">online manual</a>.",
             "スケジュールファイルの作成や編集を行うためには"
             "<b>Tessaviewスケジューラ</b>を使用してください。"
             "詳細は<a href=\"%1\" style=\"color:%2;\">オンラインマニュアル</a>"
             "を参照してください。"},
            // One letter off a known text: looked up exactly, so it stays in English.
            {"ConfigPageBasic", "Paste to the data folder field from clipboard", ""},
        },
    });
    return QTest::qExec(&test, argc, argv);
}
