<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About this app</source>
        <translation>このアプリについて</translation>
    </message>
    <message>
        <source>Tessaview Process Monitor</source>
        <translation>Tessaview プロセスモニター</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>AppMain</name>
    <message>
        <source>Tessaview Process Monitor</source>
        <translation>Tessaview プロセスモニター</translation>
    </message>
    <message>
        <source>Monitoring Now</source>
        <translation>監視中</translation>
    </message>
    <message>
        <source>Monitoring is Stopped</source>
        <translation>監視は停止しています</translation>
    </message>
    <message>
        <source>Hide Window</source>
        <translation>ウインドウを隠す</translation>
    </message>
    <message>
        <source>Show Window</source>
        <translation>ウインドウを表示</translation>
    </message>
    <message>
        <source>Stop Monitoring</source>
        <translation>監視を停止</translation>
    </message>
    <message>
        <source>Start Monitoring</source>
        <translation>監視を開始</translation>
    </message>
    <message>
        <source>Monitoring Targets</source>
        <translation>監視対象</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Open Log Folder...</source>
        <translation>ログフォルダを開く...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>このアプリについて...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Include All</source>
        <translation>すべて含める</translation>
    </message>
    <message>
        <source>Exclude All</source>
        <translation>すべて除外</translation>
    </message>
    <message>
        <source>Open Window at Launch</source>
        <translation>起動時にウインドウを開く</translation>
    </message>
    <message>
        <source>Start Monitoring at Launch</source>
        <translation>起動時に監視を開始</translation>
    </message>
    <message>
        <source>Prevent Monitor PowerOff</source>
        <translation>モニターの電源オフを防ぐ</translation>
    </message>
    <message>
        <source>Launch at Sign-in</source>
        <translation>サインイン時に起動</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>監視中</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>( None )</source>
        <translation>( なし )</translation>
    </message>
    <message>
        <source>Unable to start monitoring.</source>
        <translation>監視を開始できません。</translation>
    </message>
    <message>
        <source>&quot;Process Monitor&quot; does not quit even if you click the close button.</source>
        <translation>閉じるボタンをクリックしても「プロセスモニター」は終了しません。</translation>
    </message>
    <message>
        <source>To quit, select &quot;Quit&quot; from the menu.</source>
        <translation>終了するには、メニューから「終了」を選択してください。</translation>
    </message>
    <message>
        <source>Prevent it from being displayed next time.</source>
        <translation>次回から表示しない。</translation>
    </message>
    <message>
        <source>A user sign-out or system shutdown event was received.
</source>
        <translation>ユーザーのサインアウトまたはシステムのシャットダウンを受け取りました。
</translation>
    </message>
    <message>
        <source>Quit the TvwKeeper...
</source>
        <translation>TvwKeeper を終了します...
</translation>
    </message>
    <message>
        <source>Unable to save the settings to %1.</source>
        <translation>設定を %1 に保存できません。</translation>
    </message>
    <message>
        <source>To show the window again, run this command:</source>
        <translation>ウィンドウを再び表示するには、次のコマンドを実行してください：</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>it is not text</source>
        <translation>テキストではありません</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is not in the settings format</source>
        <translation>設定の形式ではありません</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read in full (%2): what can be read is used, and the file is kept as it is, not written back.</source>
        <translation>設定ファイル %1 をすべて読み込めません (%2)。読み込めた内容を使用し、ファイルは書き戻さずにそのまま残します。</translation>
    </message>
    <message>
        <source>Skipped the watched window &quot;%1&quot; of %2: it is no window id.</source>
        <translation>%2 の監視ウィンドウ &quot;%1&quot; をスキップしました。ウィンドウ ID ではありません。</translation>
    </message>
    <message>
        <source>Not writing the settings file %1: it could not be read in full and is kept as it is.</source>
        <translation>設定ファイル %1 は書き込みません。すべて読み込めなかったため、そのまま残します。</translation>
    </message>
    <message>
        <source>Cannot write the settings file %1.</source>
        <translation>設定ファイル %1 に書き込めません。</translation>
    </message>
</context>
<context>
    <name>Manager</name>
    <message>
        <source>Failed to start the process with %1. This is because the Tessaview executable file is not found.</source>
        <translation>%1 でプロセスを起動できませんでした。Tessaview の実行ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Failed to start the process with %1.</source>
        <translation>%1 でプロセスを起動できませんでした。</translation>
    </message>
    <message>
        <source>Process start failed due to timeout (%1).</source>
        <translation>タイムアウトのためプロセスを起動できませんでした (%1)。</translation>
    </message>
    <message>
        <source>Failed to stop the process with %1.</source>
        <translation>%1 でプロセスを停止できませんでした。</translation>
    </message>
    <message>
        <source>Process start failed: the process ended while starting (%1).</source>
        <translation>プロセスの起動に失敗しました。起動中にプロセスが終了しました (%1)。</translation>
    </message>
</context>
<context>
    <name>ProcessInfoModel</name>
    <message>
        <source>Window ID</source>
        <translation>ウインドウ ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Auto Start</source>
        <translation>自動起動</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Main Window</source>
        <translation>メインウインドウ</translation>
    </message>
    <message>
        <source>Unmonitoring</source>
        <translation>監視なし</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>起動中</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>実行中</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Started Monitoring.</source>
        <translation>監視を開始しました。</translation>
    </message>
    <message>
        <source>Stopped Monitoring.</source>
        <translation>監視を停止しました。</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>初期化しています...</translation>
    </message>
    <message>
        <source>The settings of Tessaview does not exist.</source>
        <translation>Tessaview の設定がありません。</translation>
    </message>
    <message>
        <source>The settings of Tessaview can not be opened.</source>
        <translation>Tessaview の設定を開くことができません。</translation>
    </message>
    <message>
        <source>The settings of Tessaview is probably corrupted.</source>
        <translation>Tessaview の設定が壊れている可能性があります。</translation>
    </message>
    <message>
        <source>The settings of Tessaview is not initialized.</source>
        <translation>Tessaview の設定が初期化されていません。</translation>
    </message>
    <message>
        <source>Unable to open the settings of Tessaview.</source>
        <translation>Tessaview の設定を開けません。</translation>
    </message>
    <message>
        <source>Starting up Tessaview (%1)...</source>
        <translation>Tessaview (%1) を起動しています...</translation>
    </message>
    <message>
        <source>Tessaview (%1) is working.</source>
        <translation>Tessaview (%1) は動作しています。</translation>
    </message>
    <message>
        <source>Tessaview (%1) is down.</source>
        <translation>Tessaview (%1) は停止しています。</translation>
    </message>
    <message>
        <source>Tessaview (%1) is being stopped...</source>
        <translation>Tessaview (%1) を停止しています...</translation>
    </message>
    <message>
        <source>Tessaview (%1) is unmonitored.</source>
        <translation>Tessaview (%1) は監視されていません。</translation>
    </message>
    <message>
        <source>The settings of Tessaview (%1) is not a regular file.</source>
        <translation>Tessaview の設定 (%1) は通常のファイルではありません。</translation>
    </message>
</context>
<context>
    <name>TvwPmDefs</name>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
</context>
</TS>
