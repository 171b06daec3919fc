<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>ConfigPageAbout</name>
    <message>
        <source>App Name: </source>
        <translation>アプリ名: </translation>
    </message>
    <message>
        <source>Copyright (C) Morlande Inc. All rights reserved.</source>
        <translation>Copyright (C) Morlande Inc. 無断転載・複製を禁じます。</translation>
    </message>
    <message>
        <source>See Software License...</source>
        <translation>ソフトウェア ライセンスを参照...</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>バージョン: </translation>
    </message>
</context>
<context>
    <name>LicenseView</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>ライセンス</translation>
    </message>
    <message>
        <source>Reading License......</source>
        <translation>ライセンスを読み込んでいます......</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwLog</name>
    <message>
        <source>Content Start</source>
        <translation>コンテンツ開始</translation>
    </message>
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
        <source>Critical</source>
        <translation>重大</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Logging started</source>
        <translation>ログが開始されました</translation>
    </message>
    <message>
        <source>Logging will end</source>
        <translation>ログが終了します</translation>
    </message>
    <message>
        <source>Expired log file deleted (%1)</source>
        <translation>期限切れのログファイルが削除されました (%1)</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwOutwardActions</name>
    <message>
        <source>%1 version %2
%3
This program uses the Qt framework under the GNU Lesser General Public License version 3, and further libraries whose notices follow.</source>
        <translation>%1 バージョン %2
%3
このプログラムは Qt フレームワークを GNU 劣等一般公衆利用許諾書 (LGPL) バージョン 3 の下で使用しています。その他のライブラリの告知は後に続きます。</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwWindowManager</name>
    <message>
        <source>No Error</source>
        <translation>エラーはありません</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation>名前を空にすることはできません。</translation>
    </message>
    <message>
        <source>This name is already used.</source>
        <translation>この名前は既に使用されています。</translation>
    </message>
    <message>
        <source>The name was failed to update.</source>
        <translation>名前の更新に失敗しました。</translation>
    </message>
</context>
</TS>
